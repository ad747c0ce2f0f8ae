// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/startup.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Renders the BrandLockup item in a window and samples the grabbed frame, then asks the
// accessibility layer what the item announces. Both tests build their own engine, call
// host::addInterfaceModule on it and only then load inline QML that imports Orvane. Fonts are
// registered once for the process in initTestCase, before either test lays out the wordmark.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

class TestBrandLockup : public QObject
{
    Q_OBJECT

    static int countPixels(const QImage &image, const QRect &area, const QColor &colour)
    {
        // Only exact matches count, so pixels blended at a glyph's antialiased edge are left out
        // of the total.
        int count = 0;
        // QRect's bottom and right are the last row and column inside it, hence <=; an empty
        // rectangle counts 0.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }

private Q_SLOTS:
    void initTestCase() { style::registerFonts(); }

    void drawsTheMarkAndTheWordmark()
    {
        QQmlEngine engine;
        host::addInterfaceModule(engine);
        QQmlComponent component(&engine);
        // At 96 px the mark's grid maps one unit to one pixel, so its coordinates are pixel positions.
        component.setData("import Orvane\nBrandLockup { markSize: 96; wordmarkSize: 31 }", QUrl());
        // A failed create gives null, which the cast passes on, so the check below can print the
        // QML errors.
        std::unique_ptr<QQuickItem> lockup(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(lockup, qPrintable(component.errorString()));

        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(400, 120);
        // This sets the visual parent only; the unique_ptr still owns the item.
        lockup->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage frame = window.grabWindow().convertToFormat(QImage::Format_RGB32);

        // Relies on the mark being the first child. The width check confirms that, and the
        // one-to-one scale the offsets below need.
        auto *mark = lockup->childItems().constFirst();
        QCOMPARE(mark->width(), 96);
        const QPoint origin = mark->mapToScene(QPointF(0, 0)).toPoint();
        const style::BrandColours brand;
        QCOMPARE(frame.pixelColor(origin + QPoint(48, 30)), brand.shield);      // inside the shield, above the check
        QCOMPARE(frame.pixelColor(origin + QPoint(48, 74)), brand.shield);      // near the point
        QCOMPARE(frame.pixelColor(origin + QPoint(52, 46)), brand.check);       // on the check's long stroke
        QCOMPARE(frame.pixelColor(origin + QPoint(38, 54)), brand.shield);      // below the check's short stroke
        QCOMPARE(frame.pixelColor(origin + QPoint(20, 30)), QColor(Qt::white)); // outside, left of the shield
        QCOMPARE(frame.pixelColor(origin + QPoint(48, 84)), QColor(Qt::white)); // outside, below the point

        // Everything right of the shield's edge (70) belongs to the wordmark.
        const QRect wordmark(origin.x() + 72, 0, frame.width() - origin.x() - 72, frame.height());
        // With the mark at x = 0 the area runs from column 72 to 399, two pixels clear of the
        // shield's edge.
        QVERIFY(countPixels(frame, wordmark, brand.wordmark) > 100);
        QVERIFY(countPixels(frame, wordmark, brand.wordmarkDot) > 4);
    }

    void onlyTheWordIsAnnounced()
    {
        QQmlEngine engine;
        host::addInterfaceModule(engine);
        QQmlComponent component(&engine);
        component.setData("import Orvane\nBrandLockup {}", QUrl());
        std::unique_ptr<QQuickItem> lockup(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(lockup, qPrintable(component.errorString()));

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(lockup.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), "orvane");
        // No children, so the mark and the text are not announced a second time.
        QCOMPARE(accessible->childCount(), 0);
    }
};

QTEST_MAIN(TestBrandLockup)
#include "tst_brandlockup.moc"
