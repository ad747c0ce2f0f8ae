// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/framesource.h"
#include "vault/qr/qrdecoder.h"

#include <memory>

/// The camera and the QR decoder from the scanning plugin, which is loaded when one of them is first asked for
/// and then kept. Without the plugin (a broken installation) the camera is unavailable and no code is found,
/// and a warning names what failed.
namespace vault::scanning {

std::unique_ptr<host::FrameSource> systemCamera();
std::unique_ptr<QrDecoder> qrDecoder();

} // namespace vault::scanning
