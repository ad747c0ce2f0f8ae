// SPDX-License-Identifier: GPL-3.0-or-later
#include "zbarreader.h"

#include <zbar.h>

#include <vector>

namespace bench {

// Finds a QR code in an image by packing its grey pixels into a gapless buffer and running one
// long-lived zbar scanner over it.
struct ZbarReader::Scanner
{
    zbar::ImageScanner scanner;
};

ZbarReader::ZbarReader() : m_scanner(std::make_unique<Scanner>())
{
    // Everything goes off first; in the reverse order this call would disable QR again.
    m_scanner->scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    m_scanner->scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
}

ZbarReader::~ZbarReader() = default;

std::optional<QString> ZbarReader::decode(const QImage &image) const
{
    // zbar takes rows without gaps; a grey QImage pads its rows to four bytes.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> pixels(size_t(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), pixels.begin() + qsizetype(y) * grey.width());
    // The frame borrows the buffer, so pixels must outlive the scan.
    zbar::Image frame(grey.width(), grey.height(), "Y800", pixels.data(), pixels.size());
    // Zero means no code found, negative an error; both give nullopt.
    if (m_scanner->scanner.scan(frame) <= 0)
        return std::nullopt;
    return QString::fromStdString(frame.symbol_begin()->get_data());
}

} // namespace bench
