// SPDX-License-Identifier: GPL-3.0-or-later
// The route frame's views on the real interface, offscreen, driven by accessible names and roles: the
// loading screen, the not-found page, the header links, history steps, the keyboard's reading order, the
// sign-in form's own checks, and the width bands of the sign-in layout. The services are fakes here; the
// sign-in flows against the real identity emulator and vault server are in tst_signinflow.

#include "dashboardfixture.h"
#include "fakedashboardservices.h"
#include "fakesigninservices.h"
#include "host/desktophost.h"
#include "interfacewindow.h"
#include "recordingopener.h"
#include "signin/signinpage.h"
#include "style/embeddedfonts.h"
#include "uidriver.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using testsupport::UiDriver;
using Role = QAccessible::Role;

namespace {

/// The real interface over a route frame whose restore finds nobody signed in once the test lets it answer.
struct Interface
{
    QObject gate;
    testsupport::FakeSignInServices services;
    testsupport::FakeDashboardServices vaultServices;
    testsupport::FakeTimekeeper vaultClock{testsupport::atSecond(10)};
    frame::RouteFrame frame;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    bool active = false;

    explicit Interface(const QString &fragment, int width = 1440)
        : frame(
              fragment,
              [this]() -> QCoro::Task<core::Result<api::SessionUser>> {
                  co_await qCoro(&gate, &QObject::objectNameChanged);
                  co_return tl::unexpected(
                      core::AppError{QStringLiteral("Sign in again to continue."), 401, std::nullopt});
              },
              [this](signin::SignInContext context) { return new signin::SignInPage(services, std::move(context)); },
              [this](api::SessionUser session, std::function<void()> exit) {
                  return new vault::Dashboard(vaultServices, std::move(session), std::move(exit), vaultClock);
              })
    {
        window = testsupport::openInterface(engine, frame);
        if (window) {
            window->resize(width, 960);
            // Shortcuts such as Alt+Left reach the window that has the keyboard.
            window->requestActivate();
            active = QTest::qWaitForWindowActive(window);
        }
        frame.start();
    }

    void finishRestore()
    {
        gate.setObjectName(QStringLiteral("answered"));
        QTRY_VERIFY(!frame.loading());
    }
};

} // namespace

class TestFrameView : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"),
                                std::make_unique<testsupport::RecordingOpener>(&m_opened)};

private Q_SLOTS:
    void initTestCase()
    {
        style::registerFonts();
        host::DesktopHost::setInstance(&m_desktop);
    }

    void loadingScreenUntilTheRestoreEnds()
    {
        Interface app{QString()};
        QVERIFY(app.window);
        const UiDriver ui(app.window);
        QVERIFY(ui.shows(Role::StatusBar, "Opening Orvane"));
        QCOMPARE(app.window->title(), "Orvane");

        app.finishRestore();
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QVERIFY(!ui.shows(Role::StatusBar, "Opening Orvane"));
        QCOMPARE(app.window->title(), "Sign in — Orvane");
    }

    void unknownRouteShowsNotFoundAndLeadsBack()
    {
        Interface app(QStringLiteral("#/login/"));
        QVERIFY(app.active);
        app.finishRestore();
        const UiDriver ui(app.window);
        QVERIFY(ui.shows(Role::Heading, "This page isn’t here."));
        QVERIFY(ui.shows(Role::StaticText, "404 / A WRONG TURN"));
        QQuickItem *navigation = ui.find(Role::Grouping, "Main navigation");
        QQuickItem *signIn = ui.find(Role::Link, "Sign in");
        QQuickItem *getStarted = ui.find(Role::Link, "Get started");
        QVERIFY(navigation && signIn && getStarted);
        QVERIFY(navigation->isAncestorOf(signIn) && navigation->isAncestorOf(getStarted));

        // A click with a modifier key is not an in-app navigation.
        ui.click(getStarted, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(app.frame.route(), "/login/");
        ui.click(getStarted);
        QCOMPARE(app.frame.route(), "/register");
        QTRY_VERIFY(ui.shows(Role::Form, "Create account"));

        // History steps, from the keyboard and from the mouse's own buttons.
        ui.press(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(app.frame.route(), "/login/");
        ui.press(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(app.frame.route(), "/register");
        QTRY_VERIFY(ui.find(Role::Form, "Create account"));
        ui.click(ui.find(Role::Form, "Create account"), Qt::BackButton);
        QCOMPARE(app.frame.route(), "/login/");
        QTRY_VERIFY(ui.find(Role::Heading, "This page isn’t here."));
        ui.click(ui.find(Role::Heading, "This page isn’t here."), Qt::ForwardButton);
        QCOMPARE(app.frame.route(), "/register");
        ui.press(Qt::Key_Left, Qt::AltModifier);

        QTRY_VERIFY(ui.find(Role::Link, "Back to home"));
        ui.click(ui.find(Role::Link, "Back to home"));
        QCOMPARE(app.frame.route(), "/login");
        QVERIFY(app.frame.canGoBack());
    }

    void keyboardFollowsTheReadingOrder()
    {
        Interface app(QStringLiteral("#/login"));
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QStringList order;
        for (int stop = 0; stop < 8; ++stop) {
            ui.press(Qt::Key_Tab);
            order << ui.focusedName();
        }
        QCOMPARE(order, QStringList({"Skip to content", "orvane", "Create account", "Email address", "Password",
                                     "Forgot password?", "Sign in", "Create an account"}));
    }

    void skipToContentKeepsTheRoute()
    {
        Interface app(QStringLiteral("#/login"));
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        ui.press(Qt::Key_Tab);
        QCOMPARE(ui.focusedName(), "Skip to content");
        ui.press(Qt::Key_Return);
        QCOMPARE(app.frame.route(), "/login");
        QVERIFY(!app.frame.canGoBack());
        // The next stop is the first control of the main region.
        ui.press(Qt::Key_Tab);
        QCOMPARE(ui.focusedName(), "Email address");
    }

    void enterSubmitsAfterTheFormsOwnChecks()
    {
        Interface app(QStringLiteral("#/register"));
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Create account"));
        QVERIFY(ui.shows(Role::StaticText, "Use at least 6 characters."));

        ui.type(ui.find(Role::EditableText, "Email address"), QStringLiteral("ada.example.com"));
        ui.press(Qt::Key_Return);
        QVERIFY(ui.shows(Role::AlertMessage, "Please include an “@” in the email address."));
        QCOMPARE(ui.focusedName(), "Email address");

        ui.type(ui.find(Role::EditableText, "Email address"), QStringLiteral("@x"));
        QVERIFY(!ui.shows(Role::AlertMessage, "Please include an “@” in the email address."));
        ui.press(Qt::Key_Return);
        // The browser's way: the first broken rule stops the form and takes the keyboard to its field.
        QVERIFY(ui.shows(Role::AlertMessage, "Please fill out this field."));
        QCOMPARE(ui.focusedName(), "Password");
        QVERIFY(app.services.calls.isEmpty());

        ui.type(ui.find(Role::EditableText, "Password"), QStringLiteral("secret1"));
        ui.type(ui.find(Role::EditableText, "Confirm password"), QStringLiteral("secret1"));
        app.services.hold = true;
        ui.press(Qt::Key_Return);
        QCOMPARE(app.services.calls, QStringList{"register ada.example.com@x secret1 secret1"});
        QVERIFY(ui.shows(Role::Button, "Please wait…"));
        QVERIFY(!ui.find(Role::Button, "Please wait…")->isEnabled());
        QVERIFY(!ui.find(Role::EditableText, "Email address")->isEnabled());

        // A verified address opens the vault, and signing out there leads back to the sign-in page.
        app.services.release();
        QTRY_COMPARE(app.frame.route(), "/dashboard");
        QTRY_VERIFY(ui.shows(Role::Heading, "Your accounts"));
        QCOMPARE(app.window->title(), "Your vault — Orvane");
        ui.click(ui.find(Role::Button, "Sign out"));
        QTRY_COMPARE(app.frame.route(), "/login");
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
    }

    // A field's prompt, however many lines it takes, pushes down what follows the field instead of lying over it.
    void aPromptPushesWhatFollowsDown()
    {
        Interface app(QStringLiteral("#/register"), 900);
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Create account"));
        ui.type(ui.find(Role::EditableText, "Email address"), QStringLiteral("ada@example.com"));
        ui.type(ui.find(Role::EditableText, "Password"), QStringLiteral("abc"));
        ui.press(Qt::Key_Return);
        QQuickItem *prompt =
            ui.find(Role::AlertMessage, "Please use at least 6 characters (you are currently using 3).");
        QVERIFY(prompt);

        const auto area = [](QQuickItem *item) { return item->mapRectToScene(QRectF(QPointF(), item->size())); };
        QQuickItem *hint = ui.find(Role::StaticText, "Use at least 6 characters.");
        // The next field from its label down.
        QQuickItem *confirm = ui.find(Role::EditableText, "Confirm password")->parentItem();
        QVERIFY(hint && confirm);
        for (QQuickItem *below : {hint, confirm}) {
            QVERIFY2(area(prompt).bottom() <= area(below).top(),
                     qPrintable(QStringLiteral("the prompt reaches %1, what follows starts at %2")
                                    .arg(area(prompt).bottom())
                                    .arg(area(below).top())));
        }
    }

    void columnsFollowTheWidthBands_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("equalColumns");
        QTest::addColumn<qreal>("gapShare");
        QTest::addRow("850, the narrowest window") << 850 << true << 0.05;
        QTest::addRow("900") << 900 << true << 0.05;
        QTest::addRow("1000, the last equal width") << 1000 << true << 0.05;
        QTest::addRow("1001") << 1001 << false << 0.09;
        QTest::addRow("1440, the opening size") << 1440 << false << 0.09;
        QTest::addRow("1800, past the widest block") << 1800 << false << 0.09;
    }
    void columnsFollowTheWidthBands()
    {
        QFETCH(int, width);
        QFETCH(bool, equalColumns);
        QFETCH(qreal, gapShare);
        Interface app(QStringLiteral("#/login"), width);
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.find(Role::Form, "Sign in to Orvane."));
        QQuickItem *form = ui.find(Role::Form, "Sign in to Orvane.");
        QQuickItem *body = form->parentItem();
        QQuickItem *story = body->childItems().constFirst();
        QVERIFY(story != form);

        // Header and body share one block, at most 1180 px wide and centred.
        const qreal block = qMin(1180, width - 80);
        QCOMPARE(body->width(), block);
        QCOMPARE(body->mapToScene(QPointF(0, 0)).x(), (width - block) / 2);
        const qreal gap = form->x() - (story->x() + story->width());
        QVERIFY2(qAbs(gap - gapShare * block) < 1, qPrintable(QString::number(gap)));
        if (equalColumns) {
            QVERIFY(qAbs(story->width() - form->width()) < 1);
            QVERIFY(form->width() >= 300);
        } else {
            QVERIFY(story->width() > form->width());
            QVERIFY(form->width() >= 300 && form->width() <= 400);
        }
    }
};

QTEST_MAIN(TestFrameView)
#include "tst_frameview.moc"
