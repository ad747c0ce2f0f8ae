// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/qr/qrimagefile.h"

#include "vault/qr/scanscale.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>

#include <algorithm>

namespace vault {

namespace {

namespace message {
const char *const wrongFile =
    QT_TRANSLATE_NOOP("QrImageFile", "Choose a PNG, JPEG, WebP, GIF, or BMP image smaller than 15 MB.");
const char *const unreadable =
    QT_TRANSLATE_NOOP("QrImageFile", "This image could not be opened. Try a clear PNG or JPEG of the QR code.");
const char *const tooLarge =
    QT_TRANSLATE_NOOP("QrImageFile", "This image is too large. Crop it to the QR code and try again.");
} // namespace message

// The messages are marked for the translation template above and looked up where they are shown.
QString translated(const char *source)
{
    return QCoreApplication::translate("QrImageFile", source);
}

// Qt refuses by default to decode anything above 128 MiB, which a 40,000,000-pixel image in 32 bits passes.
constexpr int decodeLimitMiB = 256;

/// JPEG decodes cheaply at 1/2, 1/4 and 1/8 of its size, while Qt's reader brings any other size about through a
/// slow smoothing pass that costs more than decoding the whole photo. So a JPEG is decoded at the largest such
/// fraction that fits the scanning size, as long as that keeps three quarters of it; a 4000 × 3000 photo is
/// scanned at 2000 × 1500.
QSize jpegDecodeSize(QSize declared, QSize scanSize)
{
    for (int divisor = 2; divisor <= 8; divisor *= 2) {
        const QSize fraction((declared.width() + divisor - 1) / divisor, (declared.height() + divisor - 1) / divisor);
        if (fraction.width() > scanSize.width() || fraction.height() > scanSize.height())
            continue;
        return fraction.width() * 4 >= scanSize.width() * 3 ? fraction : scanSize;
    }
    return scanSize;
}

/// Whether a JPEG stream reaches its end marker. Qt's reader fills in what a cut-off file lacks and reports
/// nothing, so a photo that stopped halfway would be scanned as grey and called a picture without a code. The
/// walk skips each marker segment by its length (an embedded thumbnail carries an end marker of its own) and,
/// in the coded data, the stuffed bytes and restart markers.
bool jpegIsWhole(const QByteArray &data)
{
    const auto at = [&data](qsizetype offset) { return quint8(data[offset]); };
    if (data.size() < 4 || at(0) != 0xff || at(1) != 0xd8)
        return false;
    qsizetype offset = 2;
    while (offset + 1 < data.size()) {
        if (at(offset) != 0xff) {
            ++offset;
            continue;
        }
        const quint8 marker = at(offset + 1);
        if (marker == 0xd9)
            return true;
        if (marker == 0xff) {
            ++offset;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            offset += 2;
            continue;
        }
        if (offset + 3 >= data.size())
            return false;
        offset += 2 + (at(offset + 2) << 8 | at(offset + 3));
    }
    return false;
}

} // namespace

const QStringList &QrImageFile::acceptedTypes()
{
    static const QStringList types{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                   QStringLiteral("image/webp"), QStringLiteral("image/gif"),
                                   QStringLiteral("image/bmp")};
    return types;
}

core::Result<QImage> QrImageFile::read(const QString &path)
{
    // The type the file declares is the one its name gives, as the chooser filters by; its content then decides
    // how it is decoded, and is decoded only as one of the same types.
    const QMimeDatabase types;
    if (!acceptedTypes().contains(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name()))
        return core::fail(translated(message::wrongFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::fail(translated(message::unreadable));
    if (file.size() > maxBytes)
        return core::fail(translated(message::wrongFile));
    // Read one byte past the limit, in case the file grew since its size was taken.
    QByteArray data = file.read(maxBytes + 1);
    file.close();
    if (data.size() > maxBytes)
        return core::fail(translated(message::wrongFile));
    const QString content = types.mimeTypeForData(data).name();
    if (!acceptedTypes().contains(content) || (content == u"image/jpeg" && !jpegIsWhole(data)))
        return core::fail(translated(message::unreadable));

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (!declared.isValid())
        return core::fail(translated(message::unreadable));
    if (declared.width() == 0 || qint64(declared.width()) * declared.height() > maxPixels)
        return core::fail(translated(message::tooLarge));

    const QSize scanSize = ScanScale::importedImage(declared);
    if (scanSize != declared)
        reader.setScaledSize(reader.format() == "jpeg" ? jpegDecodeSize(declared, scanSize) : scanSize);
    static const bool limitRaised = [] {
        QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), decodeLimitMiB));
        return true;
    }();
    Q_UNUSED(limitRaised);
    const QImage image = reader.read();
    if (image.isNull())
        return core::fail(translated(message::unreadable));
    return image;
}

} // namespace vault
