// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/qr/qrdecoder.h"

#include <functional>
#include <memory>

namespace vault {

/// @brief Makes the QR decoder on first use and keeps it: nobody pays for it until a scan or an import needs it.
class QrDecoderLoader
{
public:
    using Factory = std::function<std::unique_ptr<QrDecoder>()>;

    explicit QrDecoderLoader(Factory factory);

    /// @brief The decoder, made now if this is its first use. Call it on the interface thread; the decoder may
    /// then be used from any thread, and outlives the loader while something still holds it.
    std::shared_ptr<const QrDecoder> decoder();
    bool isLoaded() const { return m_decoder != nullptr; }

private:
    Factory m_factory;
    std::shared_ptr<const QrDecoder> m_decoder;
};

} // namespace vault
