// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/routeframe.h"
#include "host/desktophost.h"
#include "host/startup.h"
#include "interfacewindow.h"
#include "recordingopener.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Loads the real interface into a QML engine and checks the window, its title, the files compiled
// ahead, a failed start and a link. The import on this line links the statically built QML module
// into the test, without which the engine could not find its types. One DesktopHost serves all the
// tests and hands opened addresses to a recorder, so no browser starts. Tests of the window build
// a signed-out frame first, then the engine, then open the interface from both.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

/// A frame whose restore finds nobody signed in, as at every start of the application.
std::unique_ptr<frame::RouteFrame> signedOutFrame()
{
    // The restore coroutine captures nothing, so it can outlive the lambda that made it without
    // dangling. It fails with status 401, which leads the frame to the sign-in page.
    return std::make_unique<frame::RouteFrame>(QString(), []() -> QCoro::Task<core::Result<api::SessionUser>> {
        co_return tl::unexpected(core::AppError{QStringLiteral("Sign in again to continue."), 401, std::nullopt});
    });
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;
    // Has to stay below m_opened, whose address it passes on: members are built in order and
    // destroyed in reverse, so the list outlives the recorder that writes to it.
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"),
                                std::make_unique<testsupport::RecordingOpener>(&m_opened)};

private Q_SLOTS:
    void initTestCase() { host::DesktopHost::setInstance(&m_desktop); }

    void opensTheOneWindow()
    {
        // The frame is declared before the engine so that the engine, and the window that uses the
        // frame, are destroyed first.
        const auto frame = signedOutFrame();
        QQmlApplicationEngine engine;
        QQuickWindow *window = testsupport::openInterface(engine, *frame);
        QVERIFY(window);
        QCOMPARE(window->objectName(), "main");
        QCOMPARE(window->title(), "Orvane");
        QCOMPARE(window->size(), QSize(1440, 960));
        QCOMPARE(window->minimumSize(), QSize(850, 650));
        // 16777215 in each direction is Qt's own limit for a window, so this checks that the
        // interface sets no maximum.
        QCOMPARE(window->maximumSize(), QSize((1 << 24) - 1, (1 << 24) - 1));
        QCOMPARE(window->color(), QColor(QStringLiteral("#FAF3EE")));
        QVERIFY(window->isVisible());
        QCOMPARE(window->visibility(), QWindow::Windowed);
        QVERIFY(
            !(window->flags() & (Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint | Qt::FramelessWindowHint)));
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("content")));

        // The window's colour, and the loading screen's, until the restore has finished.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage image = window->grabWindow();
        QCOMPARE(image.pixelColor(4, 4), QColor(QStringLiteral("#FAF3EE")));
    }

    void titleFollowsThePage()
    {
        const auto frame = signedOutFrame();
        QQmlApplicationEngine engine;
        QQuickWindow *window = testsupport::openInterface(engine, *frame);
        QVERIFY(window);
        QCOMPARE(window->title(), "Orvane");

        // Until start() runs, the title is the bare application name. The restore finishes through
        // the event loop, so the first title is waited for; navigate() must change the title
        // before it returns, so the later ones are compared at once.
        frame->start();
        QTRY_COMPARE(window->title(), "Sign in — Orvane");
        frame->navigate(QStringLiteral("/register"));
        QCOMPARE(window->title(), "Create account — Orvane");
        frame->navigate(QStringLiteral("/nowhere"));
        QCOMPARE(window->title(), "Page not found — Orvane");
    }

    // The files compiled ahead while start-up goes on are the interface's own: one renamed would be fetched in
    // vain and compiled only when shown.
    void firstScreenFilesAreReadyAfterThePreload()
    {
        QQmlApplicationEngine engine;
        // Declared after the engine it works on, so it goes first, and it stays alive while the
        // components below are checked.
        const host::InterfacePreload preload(engine, host::firstScreenFiles);
        for (const QUrl &file : host::firstScreenFiles) {
            QQmlComponent component(&engine, file, QQmlComponent::Asynchronous);
            // Loading ends in success or in an error, so this wait only tells that it ended; the
            // next check tells which, and names the file with its errors.
            QTRY_VERIFY(!component.isLoading());
            QVERIFY2(component.isReady(), qPrintable(file.toString() + QLatin1String(": ") + component.errorString()));
        }
    }

    void startupFailureLeavesNoWindow()
    {
        QQmlApplicationEngine engine;
        const auto result = host::loadInterface(engine, QUrl(QStringLiteral("qrc:/Orvane/Missing.qml")));
        QVERIFY(!result);
        QVERIFY(result.error().message.contains(QLatin1String("Missing.qml")));
        QCOMPARE(host::startupFailureMessage(result.error()),
                 QStringLiteral("Could not start Orvane: ") + result.error().message);
        // Lets queued work run first, so that a window or object created late would still be
        // noticed.
        QCoreApplication::processEvents();
        QVERIFY(engine.rootObjects().isEmpty());
        const auto windows = QGuiApplication::topLevelWindows();
        QVERIFY(std::none_of(windows.begin(), windows.end(), [](QWindow *w) { return w->isVisible(); }));
    }

    void externalLinkOpensThroughTheHost()
    {
        QQmlEngine engine;
        // The module must be added before setData compiles the text, or its "import Orvane" would
        // not resolve.
        host::addInterfaceModule(engine);
        QQmlComponent component(&engine);
        component.setData(
            "import Orvane\nExternalLink { label: \"Terms of use\"; address: \"https://orvane.example/terms\" }",
            QUrl());
        // create() leaves ownership with the caller; as the pointer is declared after the engine,
        // the link is deleted while its engine still exists.
        std::unique_ptr<QObject> link(component.create());
        QVERIFY2(link, qPrintable(component.errorString()));
        QCOMPARE(link->property("text").toString(), "Terms of use");

        auto *item = qobject_cast<QQuickItem *>(link.get());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), "Terms of use");
        QCOMPARE(accessible->role(), QAccessible::Link);

        m_opened.clear();
        QMetaObject::invokeMethod(link.get(), "activate");
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://orvane.example/terms"))});

        // The list is emptied so that the earlier address cannot hide the result. The new address
        // lies outside the "orvane.example" host given to the DesktopHost, and activating the link
        // must then open nothing.
        m_opened.clear();
        link->setProperty("address", QStringLiteral("https://elsewhere.test/"));
        QMetaObject::invokeMethod(link.get(), "activate");
        QVERIFY(m_opened.isEmpty());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
