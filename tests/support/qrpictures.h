// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// QR codes made on the spot with libqrencode, the ways a camera or a photo spoils them, and image files made
// byte by byte.

#include <qrencode.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace testsupport {

/// @brief `text` as a black-on-white QR code, `module` px per module, with the usual four-module quiet zone.
inline QImage qrCode(const QString &text, int module = 8, int quiet = 4)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return {};
    const int side = (code->width + 2 * quiet) * module;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + quiet) * module, (y + quiet) * module, module, module, Qt::black);
        }
    }
    return image;
}

inline QImage inverted(QImage image)
{
    image.invertPixels();
    return image;
}

/// @brief Each pixel the mean of the (2r+1) × (2r+1) square around it.
inline QImage blurred(const QImage &source, int radius)
{
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            int sum = 0;
            int count = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                const int row = std::clamp(y + dy, 0, grey.height() - 1);
                for (int dx = -radius; dx <= radius; ++dx) {
                    sum += grey.constScanLine(row)[std::clamp(x + dx, 0, grey.width() - 1)];
                    ++count;
                }
            }
            out.scanLine(y)[x] = uchar(sum / count);
        }
    }
    return out;
}

/// @brief `fraction` of the pixels turned black or white at random.
inline QImage saltAndPepper(QImage image, double fraction, quint32 seed)
{
    image = image.convertToFormat(QImage::Format_Grayscale8);
    QRandomGenerator random(seed);
    const qint64 count = qint64(image.width()) * image.height() * fraction;
    for (qint64 i = 0; i < count; ++i)
        image.scanLine(random.bounded(image.height()))[random.bounded(image.width())] = random.bounded(2) ? 255 : 0;
    return image;
}

/// @brief Dark modules at `dark` and light ones at `light` instead of black and white.
inline QImage lowContrast(QImage image, int dark, int light)
{
    image = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            row[x] = uchar(dark + (light - dark) * row[x] / 255);
    }
    return image;
}

/// @brief `code` drawn through `transform` onto a mid-grey, noisy `canvas`, as a camera sees a code held up.
inline QImage onNoisyGround(const QImage &code, QSize canvas, const QTransform &transform, quint32 seed)
{
    QImage ground(canvas, QImage::Format_Grayscale8);
    QRandomGenerator random(seed);
    for (int y = 0; y < ground.height(); ++y) {
        uchar *row = ground.scanLine(y);
        for (int x = 0; x < ground.width(); ++x)
            row[x] = uchar(90 + random.bounded(80));
    }
    QPainter painter(&ground);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    painter.drawImage(0, 0, code);
    return ground;
}

/// @brief `code` in the middle of a noisy `canvas`, turned by `degrees` and slightly out of focus.
inline QImage photoLike(const QImage &code, QSize canvas, double degrees, quint32 seed)
{
    QTransform turn;
    turn.translate(canvas.width() / 2.0, canvas.height() / 2.0);
    turn.rotate(degrees);
    turn.translate(-code.width() / 2.0, -code.height() / 2.0);
    return blurred(onNoisyGround(code, canvas, turn, seed), 1);
}

/// @brief The file `image` makes in `format`.
inline QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

/// @brief `image` saved as JPEG at `quality` and read back, with the artefacts that brings.
inline QImage jpegRoundTrip(const QImage &image, int quality)
{
    return QImage::fromData(encoded(image, "JPEG", quality), "JPEG");
}

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray size(4, '\0');
    qToBigEndian(quint32(data.size()), size.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return size + type + data + crc;
}

/// A PNG of a few dozen bytes whose header declares `width` × `height` pixels and that holds almost nothing.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    // The header is only read up to the first image data, so a token one is enough.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", "\x78\x9c") +
           pngChunk("IEND", {});
}

} // namespace testsupport
