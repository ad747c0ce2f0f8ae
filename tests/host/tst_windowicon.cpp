// SPDX-License-Identifier: GPL-3.0-or-later
// The window's built-in icon: the mark drawn at each size from its own picture, and held by no one once drawn.

#include "host/builtinicon.h"
#include "host/startup.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTest>

#include <malloc.h>

namespace {

QImage picture(int size)
{
    return QImage(QStringLiteral(":/icons/orvane-%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// Bytes the heap has handed out and not had back, the large blocks malloc maps on their own included.
size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace

class TestWindowIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachSizeIsItsOwnPicture()
    {
        const QIcon icon = host::applicationIcon();
        QList<QSize> sizes;
        for (int size : host::BuiltInIcon::sizes)
            sizes.append(QSize(size, size));
        QCOMPARE(icon.availableSizes(), sizes);
        for (int size : host::BuiltInIcon::sizes) {
            const QImage drawn =
                icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(drawn == picture(size), qPrintable(QString::number(size)));
        }
        // Between the sizes, and beyond the largest, the next larger picture scaled down, never one scaled up.
        QCOMPARE(icon.actualSize(QSize(40, 40)), QSize(40, 40));
        QCOMPARE(icon.actualSize(QSize(1024, 1024)), QSize(256, 256));
        QCOMPARE(icon.pixmap(QSize(40, 40)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 picture(48).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    // The window system copies the icon when the window is made; the pictures decoded for it (a quarter of a
    // megabyte for the largest) go back to the heap then, not kept for the session by the application's icon.
    void drawnSizesAreNotKept()
    {
        picture(16); // the reader's and the pixmaps' own set-up, done once
        const size_t before = heapInUse();
        const QIcon icon = host::applicationIcon();
        for (const QSize &size : icon.availableSizes())
            QVERIFY(!icon.pixmap(size).isNull());
        const size_t held = heapInUse() - before;
        QVERIFY2(held < 16 * 1024, qPrintable(QStringLiteral("the icon holds %1 bytes").arg(held)));
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
