// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace vault {

/// @brief Reads a QR code on the device: pixels in, the code's text or nothing out.
///
/// It tries the image as it is first and then its inverse, so that a light code on a dark ground is found.
/// Safe to call from any thread.
class QrDecoder
{
public:
    virtual ~QrDecoder() = default;

    virtual std::optional<QString> decode(const QImage &image) const = 0;

    /// @brief One frame of a live scan, where most frames show no code and the next frame comes soon: it may
    /// give up early on a frame with nothing like a code in it.
    virtual std::optional<QString> decodeFrame(const QImage &frame) const { return decode(frame); }
};

} // namespace vault
