// SPDX-License-Identifier: GPL-3.0-or-later
// The rounded bar drawn beside the Rectangle it stands in for, by the software scene graph: at every length
// from nothing to the whole track, each pixel the same.

#include "controls/roundedbar.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using controls::RoundedBar;

// Compares the pixels of RoundedBar with those of a QML Rectangle by putting both in one window
// and grabbing it. The first test goes through every whole-pixel width for each row of colours,
// heights and radii, and the second changes a shown bar and reads single pixels. main() chooses
// the software renderer before any window exists, and each test waits for its window to be exposed
// before grabbing it.
class TestRoundedBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheRectanglesPixelsAtEveryLength_data()
    {
        // A colour given as a single number is opaque. The translucent row uses the four-part
        // form, whose last value, 0x80 of 255, lets about half of the track show through the fill.
        QTest::addColumn<QColor>("track");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("radius");
        // The countdown's own colours and shape first.
        QTest::newRow("countdown") << QColor(0xf6eae5) << QColor(0x977668) << 3 << 2.0;
        QTest::newRow("countdown, light on dark") << QColor(0x977668) << QColor(0xf6eae5) << 3 << 2.0;
        QTest::newRow("translucent") << QColor(0xf6eae5) << QColor(0x40, 0x20, 0x90, 0x80) << 3 << 2.0;
        // A radius of 5 is half the height of 10, so each end is a half circle.
        QTest::newRow("round ends") << QColor(0xf6eae5) << QColor(0x977668) << 10 << 5.0;
        QTest::newRow("small corners of a tall bar") << QColor(0xf6eae5) << QColor(0x977668) << 12 << 3.0;
        QTest::newRow("fractional radius") << QColor(0xf6eae5) << QColor(0x977668) << 9 << 3.5;
        QTest::newRow("square") << QColor(0xf6eae5) << QColor(0x977668) << 4 << 0.0;
    }

    void drawsTheRectanglesPixelsAtEveryLength()
    {
        QFETCH(QColor, track);
        QFETCH(QColor, fill);
        QFETCH(int, height);
        QFETCH(qreal, radius);
        constexpr int length = 180;

        QQuickWindow window;
        window.setColor(QColor(0xfffdfb));
        // Makes room for both bars with a margin. At height 3 the window is 36 high, with one
        // track at 10 and the other at 23.
        window.resize(length + 20, 2 * height + 30);
        QQmlEngine engine;
        QQmlComponent rectangle(&engine);
        rectangle.setData("import QtQuick\nRectangle {}", QUrl());
        // The visual parent decides where the item is drawn and what its position is relative to,
        // so a fill made under a track starts at the track's corner.
        const auto make = [&](QQuickItem *parent) {
            auto *item = qobject_cast<QQuickItem *>(rectangle.create());
            Q_ASSERT(item);
            item->setParentItem(parent);
            return item;
        };
        // Each fill on a track of the same shape, as the countdown lays them out.
        QQuickItem *oldTrack = make(window.contentItem());
        QQuickItem *newTrack = make(window.contentItem());
        for (auto [item, y] : {std::pair{oldTrack, 10}, std::pair{newTrack, 20 + height}}) {
            item->setPosition(QPointF(10, y));
            item->setSize(QSizeF(length, height));
            // The radius and colour are set by name because the C++ class behind Rectangle is not
            // public.
            item->setProperty("radius", radius);
            item->setProperty("color", track);
        }
        QQuickItem *oldFill = make(oldTrack);
        oldFill->setProperty("radius", radius);
        oldFill->setProperty("color", fill);
        RoundedBar newFill(newTrack);
        newFill.setRadius(radius);
        newFill.setColor(fill);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Both ends count: width 0 must draw nothing over the track, and 180 covers it. At widths
        // below twice the radius the corners meet, with no straight edge between them.
        for (int width = 0; width <= length; ++width) {
            oldFill->setSize(QSizeF(width, height));
            newFill.setSize(QSizeF(width, height));
            // One grab holds both bars, so they come from the same frame.
            const QImage frame = window.grabWindow();
            // Each strip starts 5 above its track and ends 5 below it. At height 3 they cover rows
            // 5 to 17 and 18 to 30, so they do not overlap and the bars sit at the same place in
            // both.
            const QImage drawnBefore = frame.copy(0, 5, length + 20, height + 10);
            const QImage drawnNow = frame.copy(0, 15 + height, length + 20, height + 10);
            QVERIFY2(drawnNow == drawnBefore, qPrintable(QStringLiteral("%1 px long").arg(width)));
        }
    }

    // Each picture is made for a colour and a radius: a change of either is drawn.
    void aNewColourOrRadiusIsDrawn()
    {
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(100, 40);
        RoundedBar bar(window.contentItem());
        bar.setPosition(QPointF(10, 10));
        bar.setSize(QSizeF(80, 20));
        bar.setColor(Qt::red);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This is the bar's top left pixel, red as long as the corners are square.
        QCOMPARE(window.grabWindow().pixelColor(10, 10), QColor(Qt::red));

        // Half the height of 20, which rounds the corner away and bares the white window there,
        // while the pixel at the middle of the bar stays red.
        bar.setRadius(10);
        QCOMPARE(window.grabWindow().pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(window.grabWindow().pixelColor(50, 20), QColor(Qt::red));
        bar.setColor(Qt::blue);
        QCOMPARE(window.grabWindow().pixelColor(50, 20), QColor(Qt::blue));
    }
};

int main(int argc, char *argv[])
{
    // The renderer can only be chosen before the scene graph starts, so this comes ahead of
    // everything else.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestRoundedBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roundedbar.moc"
