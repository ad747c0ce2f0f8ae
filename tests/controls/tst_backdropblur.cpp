// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog backdrop's picture on a real X display with the scene graph drawing on a thread of its own, as
// on a desktop with a graphics card: a dialog opened and closed, or resized, faster than a picture is taken.

#include "controls/backdropblur.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using controls::BackdropBlur;

class TestBackdropBlur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each picture is taken on the scene graph's thread; one forgotten or replaced while that thread takes it
    // must not be pulled from under it.
    void picturesForgottenOrRetakenWhileTakenAreSafe()
    {
        QQuickWindow window;
        window.setColor(Qt::darkCyan);
        window.resize(320, 240);
        BackdropBlur blur(window.contentItem());
        blur.setSource(window.contentItem());
        blur.setSize(QSizeF(320, 240));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QRandomGenerator random(7);
        for (int round = 0; round < 300; ++round) {
            blur.capture();
            if (random.bounded(2))
                blur.capture(); // the window was resized while a dialog is open
            QTest::qWait(static_cast<int>(random.bounded(3)));
            blur.clear();
        }
        blur.capture();
        QTRY_VERIFY(blur.flags().testFlag(QQuickItem::ItemHasContents));
        blur.clear();
        QVERIFY(!blur.flags().testFlag(QQuickItem::ItemHasContents));
    }

    // A dialog's backdrop goes with its window's page while its picture is still being taken.
    void aBackdropGoneWhileItsPictureIsTakenIsSafe()
    {
        QQuickWindow window;
        window.setColor(Qt::darkCyan);
        window.resize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QRandomGenerator random(11);
        for (int round = 0; round < 300; ++round) {
            auto blur = std::make_unique<BackdropBlur>(window.contentItem());
            blur->setSource(window.contentItem());
            blur->setSize(QSizeF(320, 240));
            blur->capture();
            QTest::qWait(static_cast<int>(random.bounded(3)));
        }
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestBackdropBlur test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backdropblur.moc"
