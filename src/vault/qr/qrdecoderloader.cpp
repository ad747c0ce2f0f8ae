// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/qr/qrdecoderloader.h"

namespace vault {

// Runs the factory on the first request, then shares ownership of that one decoder with each
// caller.
QrDecoderLoader::QrDecoderLoader(Factory factory) : m_factory(std::move(factory)) {}

std::shared_ptr<const QrDecoder> QrDecoderLoader::decoder()
{
    // If the factory returns null, nothing is kept and the next call runs it again.
    if (!m_decoder)
        m_decoder = m_factory();
    return m_decoder;
}

} // namespace vault
