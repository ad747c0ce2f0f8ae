// SPDX-License-Identifier: GPL-3.0-or-later
#include "zxingqrdecoder.h"

// ZXing 1.4 gives the text as UTF-8 only when asked to.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>

namespace vault {

namespace {

std::optional<QString> readGrey(const QImage &grey)
{
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    // Rotation and the harder search cost time and add nothing for QR codes, which are found at any angle.
    const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryRotate(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

/// The median of each pixel's 3 × 3 neighbourhood; the border keeps its pixels.
QImage median3x3(const QImage &grey)
{
    QImage out = grey.copy();
    for (int y = 1; y < grey.height() - 1; ++y) {
        const uchar *rows[3] = {grey.constScanLine(y - 1), grey.constScanLine(y), grey.constScanLine(y + 1)};
        uchar *target = out.scanLine(y);
        for (int x = 1; x < grey.width() - 1; ++x) {
            std::array<uchar, 9> around{};
            for (int row = 0; row < 3; ++row)
                std::copy_n(rows[row] + x - 1, 3, around.begin() + row * 3);
            std::nth_element(around.begin(), around.begin() + 4, around.end());
            target[x] = around[4];
        }
    }
    return out;
}

} // namespace

std::optional<QString> ZxingQrDecoder::decode(const QImage &image) const
{
    if (image.isNull())
        return std::nullopt;
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (auto text = readGrey(grey))
        return text;
    QImage inverse = grey;
    inverse.invertPixels();
    if (auto text = readGrey(inverse))
        return text;
    return readGrey(median3x3(grey));
}

} // namespace vault
