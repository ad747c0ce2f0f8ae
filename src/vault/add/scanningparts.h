// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/framesource.h"
#include "vault/qr/qrdecoder.h"

#include <QtPlugin>

#include <memory>

namespace vault {

/// @brief What reads QR codes for the add dialog: the system camera (Qt Multimedia) and the QR decoder (ZXing).
///
/// They come from a plugin of their own, because those libraries and the sound and codec libraries behind Qt
/// Multimedia cost every start a few milliseconds and megabytes, and most starts never scan a code.
class ScanningParts
{
public:
    virtual ~ScanningParts() = default;

    virtual std::unique_ptr<host::FrameSource> makeCamera() const = 0;
    virtual std::unique_ptr<QrDecoder> makeQrDecoder() const = 0;
};

} // namespace vault

#define OrvaneScanningParts_iid "com.pelmarkworks.orvane.ScanningParts/1.0"
Q_DECLARE_INTERFACE(vault::ScanningParts, OrvaneScanningParts_iid)
