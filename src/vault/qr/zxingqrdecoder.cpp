// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/qr/zxingqrdecoder.h"

#include "vault/qr/finderpatternsighting.h"

// ZXing 1.4 gives the text as UTF-8 only when asked to.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>

namespace vault {

namespace {

/// How hard ZXing looks: the thorough search costs about half as much again as the quick one.
enum class Search { Quick, Thorough };

std::optional<QString> readGrey(const QImage &grey, Search search = Search::Thorough)
{
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    // Rotation costs time and adds nothing for QR codes, which are found at any angle.
    const auto hints = ZXing::DecodeHints()
                           .setFormats(ZXing::BarcodeFormat::QRCode)
                           .setTryRotate(false)
                           .setTryHarder(search == Search::Thorough);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

/// The median of nine values by a fixed network of 19 compare-and-swaps, without branches.
uchar median9(std::array<uchar, 9> p)
{
    const auto sort = [&p](int a, int b) {
        const uchar low = std::min(p[a], p[b]);
        p[b] = std::max(p[a], p[b]);
        p[a] = low;
    };
    sort(1, 2), sort(4, 5), sort(7, 8), sort(0, 1), sort(3, 4), sort(6, 7), sort(1, 2), sort(4, 5), sort(7, 8);
    sort(0, 3), sort(5, 8), sort(4, 7), sort(3, 6), sort(1, 4), sort(2, 5), sort(4, 7), sort(4, 2), sort(6, 4);
    sort(4, 2);
    return p[4];
}

/// The median of each pixel's 3 × 3 neighbourhood; the border keeps its pixels.
QImage median3x3(const QImage &grey)
{
    QImage out = grey.copy();
    for (int y = 1; y < grey.height() - 1; ++y) {
        const uchar *above = grey.constScanLine(y - 1);
        const uchar *row = grey.constScanLine(y);
        const uchar *below = grey.constScanLine(y + 1);
        uchar *target = out.scanLine(y);
        for (int x = 1; x < grey.width() - 1; ++x) {
            target[x] = median9({above[x - 1], above[x], above[x + 1], row[x - 1], row[x], row[x + 1], below[x - 1],
                                 below[x], below[x + 1]});
        }
    }
    return out;
}

/// The grey levels between the darkest and the lightest 1 % of the pixels spread over the whole range; nothing
/// when they already span most of it.
std::optional<QImage> stretched(const QImage &grey)
{
    std::array<qint64, 256> histogram{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++histogram[row[x]];
    }
    const qint64 tail = qint64(grey.width()) * grey.height() / 100;
    int low = 0;
    for (qint64 seen = histogram[0]; seen <= tail && low < 255;)
        seen += histogram[++low];
    int high = 255;
    for (qint64 seen = histogram[255]; seen <= tail && high > 0;)
        seen += histogram[--high];
    if (high - low > 200 || high <= low)
        return std::nullopt;

    std::array<uchar, 256> levels{};
    for (int level = 0; level < 256; ++level)
        levels[level] = uchar(std::clamp((level - low) * 255 / (high - low), 0, 255));
    QImage out(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *from = grey.constScanLine(y);
        uchar *to = out.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            to[x] = levels[from[x]];
    }
    return out;
}

/// The image as it is, then what that misses: a light code on a dark ground, a faint code, a speckled code, in
/// that order. A camera frame is first searched quickly, and searched again thoroughly, and retried, only
/// where a finder pattern shows.
std::optional<QString> readRetrying(const QImage &image, bool cameraFrame)
{
    if (image.isNull())
        return std::nullopt;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (auto text = readGrey(grey, cameraFrame ? Search::Quick : Search::Thorough))
        return text;
    if (cameraFrame) {
        if (!showsFinderPattern(grey))
            return std::nullopt;
        if (auto text = readGrey(grey))
            return text;
    }
    QImage inverse = grey;
    inverse.invertPixels();
    if (auto text = readGrey(inverse))
        return text;
    if (const auto wider = stretched(grey)) {
        if (auto text = readGrey(*wider))
            return text;
    }
    return readGrey(median3x3(grey));
}

} // namespace

std::optional<QString> ZxingQrDecoder::decode(const QImage &image) const
{
    return readRetrying(image, false);
}

std::optional<QString> ZxingQrDecoder::decodeFrame(const QImage &frame) const
{
    return readRetrying(frame, true);
}

} // namespace vault
