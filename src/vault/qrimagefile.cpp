// SPDX-License-Identifier: GPL-3.0-or-later
#include "qrimagefile.h"

#include "scanscale.h"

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::fail(message::unreadable);
    if (file.size() > maxBytes)
        return core::fail(translated(message::wrongFile));
    // Read one byte past the limit, in case the file grew since its size was taken.
    QByteArray data = file.read(maxBytes + 1);
    file.close();
    if (data.size() > maxBytes)
        return core::fail(translated(message::wrongFile));
    if (!acceptedTypes().contains(QMimeDatabase().mimeTypeForData(data).name()))
        return core::fail(translated(message::wrongFile));

    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (!declared.isValid())
        return core::fail(message::unreadable);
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
        return core::fail(message::unreadable);
    return image;
}

} // namespace vault
