// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/qr/qrdecoder.h"

namespace vault {

/// @brief QR decoding with ZXing-cpp on 8-bit grey pixels.
///
/// Grey is several times faster to decode than colour. After the image and its inverse come two retries: the
/// image with its grey levels stretched, which lifts a faint code on a busy ground above the contrast ZXing's
/// binariser ignores, and last a 3 × 3 median of the image, which recovers codes under salt-and-pepper noise
/// but blurs fine, faint modules, so it never comes first. A camera frame is searched quickly first, and
/// thoroughly with the retries only when a finder pattern is in sight: most frames of a scan show no code, and
/// the retries were three quarters of their cost.
class ZxingQrDecoder final : public QrDecoder
{
public:
    std::optional<QString> decode(const QImage &image) const override;
    std::optional<QString> decodeFrame(const QImage &frame) const override;
};

} // namespace vault
