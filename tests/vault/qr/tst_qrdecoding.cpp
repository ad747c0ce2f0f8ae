// SPDX-License-Identifier: GPL-3.0-or-later
// The real QR path: image files read with their limits, then decoded with ZXing, on codes made here with
// libqrencode and spoiled the way cameras and photos spoil them.

#include "qrpictures.h"
#include "vault/qr/finderpatternsighting.h"
#include "vault/qr/qrimagefile.h"
#include "vault/qr/zxingqrdecoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace testsupport;
using vault::QrImageFile;

namespace {

// Writes pictures into a temporary folder, reads them back through QrImageFile and passes the
// result to the ZXing decoder, so that the reading limits and the decoding are tested as one path.
// A slot ending in _data fills the rows, and Qt Test then runs the slot of the same name once for
// each row. Camera frames skip the file step: they go through the finder pattern check,
// decodeFrame and decode, and the two decoders must agree. The setup URI below is the payload that
// a successful decode has to return letter for letter.
const QString uri =
    QStringLiteral("otpauth://totp/Example:alice@example.com?secret=JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI&issuer=Example");
// The name decides this refusal. The texts are compared whole, so rewording one in QrImageFile
// fails the rows that expect it.
const QString wrongFile = QStringLiteral("Choose a PNG, JPEG, WebP, GIF, or BMP image smaller than 15 MB.");
const QString unreadable = QStringLiteral("This image could not be opened. Try a clear PNG or JPEG of the QR code.");
const QString tooLarge = QStringLiteral("This image is too large. Crop it to the QR code and try again.");

/// `jpeg` with a block after its start that carries `thumbnail`, as a camera's Exif block carries a small JPEG
/// with an end of its own.
QByteArray withThumbnail(const QByteArray &jpeg, const QByteArray &thumbnail)
{
    // The explicit size of 6 keeps the two zero bytes, at which a plain conversion from the
    // literal would stop.
    const QByteArray block = QByteArray("Exif\0\0", 6) + thumbnail;
    QByteArray length(2, '\0');
    // A JPEG block's length counts its own two bytes but not the marker before it: a thumbnail of
    // 1000 bytes makes a block of 1006 and a length of 1008. The field has 16 bits, so the
    // thumbnail has to stay small or the length wraps.
    qToBigEndian(quint16(block.size() + 2), length.data());
    // The two-byte start marker must stay first in the file; the rest of the picture follows the
    // new block unchanged.
    return jpeg.left(2) + QByteArray("\xff\xe1", 2) + length + block + jpeg.mid(2);
}

} // namespace

class TestQrDecoding : public QObject
{
    Q_OBJECT

private:
    // Shared by all rows, and removed with the test object. Rows that reuse a name, such as
    // code.png or cut.jpg, overwrite the earlier file, because opening it write-only truncates it.
    QTemporaryDir m_dir;

    // Returns the path of the written file, or an empty string if it could not be opened or took
    // fewer bytes than given. The QFile closes on return, which flushes the bytes before the
    // caller reads the path.
    QString fileWith(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private Q_SLOTS:
    void findsTheCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QImage code = qrCode(uri);
        QVERIFY(!code.isNull());
        QTest::addRow("plain PNG") << "code.png" << encoded(code, "PNG");
        QTest::addRow("light code on a dark ground") << "inverse.png" << encoded(inverted(code), "PNG");
        QTest::addRow("photo-like: noisy ground, turned, blurred")
            << "photo.jpg" << encoded(photoLike(code, QSize(1280, 720), 8, 7), "JPEG", 85);
        QTest::addRow("faint code on a busy ground")
            << "faint.png"
            << encoded(
                   onNoisyGround(lowContrast(code, 115, 145), QSize(1280, 720), QTransform::fromTranslate(400, 100), 5),
                   "PNG");
        QTest::addRow("salt-and-pepper noise") << "noisy.png" << encoded(saltAndPepper(code, 0.08, 3), "PNG");
        // At 4000 × 3000 the reader halves a JPEG to 2000 × 1500 (see scanningSize_data), so the
        // code has to survive the shrinking as well as the blur.
        QTest::addRow("large photo read at scanning size")
            << "large.jpg" << encoded(photoLike(qrCode(uri, 30), QSize(4000, 3000), -5, 11), "JPEG", 90);
        QTest::addRow("WebP") << "code.webp" << encoded(code, "WEBP");
        QTest::addRow("BMP") << "code.bmp" << encoded(code, "BMP");
        // The name only has to end in an accepted type; it need not be the type of the content.
        QTest::addRow("JPEG named .png") << "code.png" << encoded(code, "JPEG", 95);
        // The counterpart of the truncated row in refusesTheFile_data: a second end marker inside
        // the block must not get a whole picture refused.
        QTest::addRow("JPEG with a thumbnail")
            << "photo.jpg" << withThumbnail(encoded(code, "JPEG", 95), encoded(code.scaled(64, 64), "JPEG"));
        QTest::addRow("name in capitals") << "CODE.PNG" << encoded(code, "PNG");
    }

    void findsTheCode()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        const core::Result<QImage> image = QrImageFile::read(fileWith(name, bytes));
        // The message may be evaluated even when the check holds, so error() is asked only of a
        // failed result.
        QVERIFY2(image, qPrintable(image ? QString() : image.error().message));
        QVERIFY(std::max(image->width(), image->height()) <= 2200);
        QCOMPARE(vault::ZxingQrDecoder().decode(*image), std::optional<QString>(uri));
    }

    void refusesTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray png = encoded(qrCode(uri), "PNG");
        const QByteArray jpeg = encoded(qrCode(uri), "JPEG", 95);
        // The type is the one the name declares, whatever the content.
        QTest::addRow("PNG named .txt") << "code.txt" << png << wrongFile;
        QTest::addRow("no type in the name") << "code" << png << wrongFile;
        QTest::addRow("SVG") << "code.svg" << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << wrongFile;
        // Named as an image, the content must be one, and whole.
        QTest::addRow("empty file") << "empty.png" << QByteArray() << unreadable;
        QTest::addRow("text named .png") << "notes.png" << QByteArray("secret=JBFHX9CSUMMI2IFV\n") << unreadable;
        QTest::addRow("icon named .png") << "code.png" << encoded(qrCode(uri), "ICO") << unreadable;
        QTest::addRow("truncated PNG") << "cut.png" << png.left(png.size() / 2) << unreadable;
        QTest::addRow("truncated JPEG") << "cut.jpg" << jpeg.left(jpeg.size() * 3 / 4) << unreadable;
        // Two bytes are just the JPEG end marker, so a file can lack nothing else and still be
        // refused as cut short.
        QTest::addRow("JPEG without its end") << "cut.jpg" << jpeg.chopped(2) << unreadable;
        // The thumbnail near the start keeps its own end marker, so finding one somewhere in the
        // file does not prove the picture whole.
        QTest::addRow("truncated JPEG with a whole thumbnail")
            << "cut.jpg" << withThumbnail(jpeg, encoded(qrCode(uri).scaled(64, 64), "JPEG")).chopped(100) << unreadable;
        // Expecting tooLarge although the pixels are missing shows that the declared size is
        // judged before any decoding.
        QTest::addRow("declares 50,000 × 50,000") << "huge.png" << pngDeclaring(50'000, 50'000) << tooLarge;
        // 8000 × 5001 is 40,008,000 pixels, against 40,000,000 in the last row, which passes the
        // size check.
        QTest::addRow("declares one row over the limit") << "over.png" << pngDeclaring(8000, 5001) << tooLarge;
        // Exactly at the limit the size is fine, and the missing pixels are what fails.
        QTest::addRow("declares exactly the limit") << "limit.png" << pngDeclaring(8000, 5000) << unreadable;
    }

    void refusesTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const core::Result<QImage> image = QrImageFile::read(fileWith(name, bytes));
        QVERIFY(!image);
        QCOMPARE(image.error().message, message);
    }

    void scanningSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("scanned");
        // JPEG takes the largest of its cheap fractions (1/2, 1/4, 1/8) within 2200 px that keeps three
        // quarters of it; anything else is scaled to 2200 px exactly.
        QTest::addRow("JPEG at half size") << "half.jpg" << QSize(4000, 3000) << QSize(2000, 1500);
        // Half would be 4001 wide, over 2200. A quarter is 2000.25, rounded up to 2001, which is
        // above three quarters of 2200 (1650) and so is kept.
        QTest::addRow("JPEG at a quarter") << "quarter.jpg" << QSize(8001, 4000) << QSize(2001, 1000);
        // Half is 1500, below 1650, so the picture is scaled to 2200 wide instead, and 2000 × 2200
        // / 3000 rounds to 1467.
        QTest::addRow("JPEG whose half is too small") << "exact.jpg" << QSize(3000, 2000) << QSize(2200, 1467);
        // The same size as the first row, but a PNG has no cheap fractions and goes straight to
        // 2200 px.
        QTest::addRow("PNG") << "exact.png" << QSize(4000, 3000) << QSize(2200, 1650);
    }

    void scanningSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QSize, scanned);
        QImage plain(size, QImage::Format_Grayscale8);
        plain.fill(255);
        const core::Result<QImage> image =
            QrImageFile::read(fileWith(name, encoded(plain, name.endsWith(".jpg") ? "JPEG" : "PNG")));
        QVERIFY(image);
        QCOMPARE(image->size(), scanned);
    }

    // The .png ending passes the name check, so a file that is not there gets the same message as
    // one with bad content.
    void missingFile()
    {
        const core::Result<QImage> image = QrImageFile::read(m_dir.filePath(QStringLiteral("gone.png")));
        QVERIFY(!image);
        QCOMPARE(image.error().message, unreadable);
    }

    void cameraFrame_data()
    {
        QTest::addColumn<QImage>("frame");
        QTest::addColumn<bool>("finderPattern");
        QTest::addColumn<QString>("text"); // empty: nothing is found
        const QSize frame(1280, 720);
        const QTransform middle = QTransform::fromTranslate(400, 100);
        const QImage code = qrCode(uri, 4);
        // Each code here is one only a retry finds, so a frame that skips its retries misses it.
        QTest::addRow("light code on a dark ground") << onNoisyGround(inverted(code), frame, middle, 1) << true << uri;
        QTest::addRow("faint code on a busy ground")
            << onNoisyGround(lowContrast(code, 110, 135), frame, middle, 2) << true << uri;
        QTest::addRow("speckled code") << saltAndPepper(onNoisyGround(code, frame, middle, 3), 0.08, 4) << true << uri;
        QTest::addRow("speckle without a code")
            << onNoisyGround(QImage(), frame, QTransform(), 4) << false << QString();
        QImage plain(frame, QImage::Format_Grayscale8);
        plain.fill(128);
        QTest::addRow("even grey") << plain << false << QString();
        // A null image stays null through convertToFormat, so the finder check has to cope with
        // one too.
        QTest::addRow("no picture") << QImage() << false << QString();
    }

    void cameraFrame()
    {
        QFETCH(QImage, frame);
        QFETCH(bool, finderPattern);
        QFETCH(QString, text);
        // Turns the empty text of a row into no value at all, since the decoders report a miss as
        // nullopt and not as an empty string.
        const std::optional<QString> found = text.isEmpty() ? std::nullopt : std::optional(text);
        // The finder check is given 8-bit grey, while the decoders below take the frame as it is.
        QCOMPARE(vault::showsFinderPattern(frame.convertToFormat(QImage::Format_Grayscale8)), finderPattern);
        QCOMPARE(vault::ZxingQrDecoder().decodeFrame(frame), found);
        QCOMPARE(vault::ZxingQrDecoder().decode(frame), found);
    }

    void nothingInAPictureWithoutACode()
    {
        QImage plain(800, 600, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QCOMPARE(vault::ZxingQrDecoder().decode(plain), std::nullopt);
        QCOMPARE(vault::ZxingQrDecoder().decode(QImage()), std::nullopt);
    }
};

// Without a GUI application the test needs no display; QImage works without one.
QTEST_GUILESS_MAIN(TestQrDecoding)
#include "tst_qrdecoding.moc"
