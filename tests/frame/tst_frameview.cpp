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
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Drives the QML interface in a window through a UiDriver, which finds items by accessible role
// and name and sends them clicks and keys. A test builds an Interface, whose RouteFrame stays in
// its loading state until finishRestore() opens a gate; the held restore then answers 401 and the
// route settles as for a visitor with no session. From there the test acts through the driver and
// checks both what the window shows and what the frame reports as its route. Steps that need the
// event loop are polled with the QTRY macros. The one DesktopHost is shared by all tests, while
// window, frame and fakes are new for each Interface.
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

    // Works once per Interface: QObject emits objectNameChanged only when the name differs, so a
    // second call would wake nothing. The restore must already be waiting, which the constructor's
    // start() sees to. A failed QTRY_VERIFY returns from this helper alone, and the calling test
    // runs on with the failure recorded.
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
    // The opener is given a pointer to m_opened, so that list is declared first: it is built
    // before the host and destroyed after it.
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"),
                                std::make_unique<testsupport::RecordingOpener>(&m_opened)};

private Q_SLOTS:
    // QtTest calls this once before the first test function, so the fonts and the host instance
    // are in place before an Interface loads the QML.
    void initTestCase()
    {
        style::registerFonts();
        host::DesktopHost::setInstance(&m_desktop);
    }

    void loadingScreenUntilTheRestoreEnds()
    {
        // Braces are needed here: with parentheses, Interface app(QString()) would declare a
        // function instead of building an object.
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
        // The trailing slash makes this a different route from "/login"; it is not trimmed.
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
        // Ancestry is checked because a link with the same name outside the navigation would
        // satisfy the lookups alone.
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
        // With nobody signed in, home ends at "/login". The not-found entry stays behind it, so a
        // step back remains possible.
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
        // One press for each expected name. The list is compared as a whole, so a missing, extra
        // or swapped stop shifts the names and fails.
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
        // Skipping moves the keyboard and is no navigation: the route is unchanged and no history
        // entry is added.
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

        // Typing adds to what the field already holds, giving "ada.example.com@x", the address the
        // service receives below. The edit also takes the old message away.
        ui.type(ui.find(Role::EditableText, "Email address"), QStringLiteral("@x"));
        QVERIFY(!ui.shows(Role::AlertMessage, "Please include an “@” in the email address."));
        ui.press(Qt::Key_Return);
        // The browser's way: the first broken rule stops the form and takes the keyboard to its field.
        QVERIFY(ui.shows(Role::AlertMessage, "Please fill out this field."));
        QCOMPARE(ui.focusedName(), "Password");
        // Neither of the two stopped submissions reached the service.
        QVERIFY(app.services.calls.isEmpty());

        ui.type(ui.find(Role::EditableText, "Password"), QStringLiteral("secret1"));
        ui.type(ui.find(Role::EditableText, "Confirm password"), QStringLiteral("secret1"));
        // Set before Enter, so the call stays unanswered and the waiting state can be inspected
        // until release().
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

    // A click gives a button the keyboard without its ring, which the keyboard's own focus shows; a field
    // shows its ring however it got the focus.
    void focusRingFollowsHowTheFocusCame_data()
    {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ringAfterClick");
        QTest::addRow("filled button") << Role::Button << "Sign in" << false;
        QTest::addRow("link-like button") << Role::Button << "Forgot password?" << false;
        QTest::addRow("field") << Role::EditableText << "Email address" << true;
        QTest::addRow("password field") << Role::EditableText << "Password" << true;
    }
    void focusRingFollowsHowTheFocusCame()
    {
        QFETCH(Role, role);
        QFETCH(QString, name);
        QFETCH(bool, ringAfterClick);
        Interface app(QStringLiteral("#/login"));
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QQuickItem *control = ui.find(role, name);
        QVERIFY(control);
        const QList<QQuickItem *> rings = UiDriver::itemsMadeFrom(control, QStringLiteral("FocusOutline"));
        QCOMPARE(rings.size(), 1);
        QQuickItem *ring = rings.constFirst();
        QVERIFY(!ring->isVisible());

        // A button is let go elsewhere, so that it has the keyboard and nothing was activated.
        const auto centre = [control] {
            return control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
        };
        const QPoint letGo = role == Role::Button ? QPoint(0, 200) : QPoint();
        QTest::mousePress(app.window, Qt::LeftButton, Qt::NoModifier, centre());
        QTest::mouseRelease(app.window, Qt::LeftButton, Qt::NoModifier, centre() + letGo);
        QVERIFY(control->hasActiveFocus());
        QCOMPARE(ring->isVisible(), ringAfterClick);
        QVERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QVERIFY(!ui.shows(Role::AlertMessage, "Please fill out this field."));

        ui.press(Qt::Key_Tab);
        QVERIFY(!control->hasActiveFocus());
        QVERIFY(!ring->isVisible());
        ui.press(Qt::Key_Backtab);
        QVERIFY(control->hasActiveFocus());
        QVERIFY(ring->isVisible());
        if (role != Role::Button)
            return;
        // A press on a button the keyboard brought the focus to leaves its ring as it is.
        QTest::mousePress(app.window, Qt::LeftButton, Qt::NoModifier, centre());
        QVERIFY(control->hasActiveFocus());
        QTest::mouseRelease(app.window, Qt::LeftButton, Qt::NoModifier, centre() + QPoint(0, 200));
        QVERIFY(ring->isVisible());
    }

    // The email field shows an example address until something is typed; the password fields show none.
    void emailFieldShowsItsExampleUntilTyped()
    {
        Interface app(QStringLiteral("#/login"));
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        const auto shownTexts = [](QQuickItem *field) {
            QStringList texts;
            for (QQuickItem *text : UiDriver::itemsMadeFrom(field, QStringLiteral("PlainText"))) {
                if (text->isVisible())
                    texts << text->property("text").toString();
            }
            return texts;
        };
        QQuickItem *email = ui.find(Role::EditableText, "Email address");
        QQuickItem *password = ui.find(Role::EditableText, "Password");
        QVERIFY(email && password);
        QCOMPARE(shownTexts(email), QStringList{"you@company.com"});
        QCOMPARE(shownTexts(password), QStringList());

        ui.type(email, QStringLiteral("a"));
        QCOMPARE(shownTexts(email), QStringList());
        ui.press(Qt::Key_Backspace);
        QCOMPARE(shownTexts(email), QStringList{"you@company.com"});
    }

    // Space activates a focused button when it is let go, once however long it is held (the key repeats while
    // held); Enter and Return do not, and Space let go after the focus moved on activates nothing.
    void spaceActivatesAButtonOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("filled button") << "Sign in";
        QTest::addRow("link-like button") << "Forgot password?";
    }
    void spaceActivatesAButtonOnce()
    {
        QFETCH(QString, name);
        Interface app(QStringLiteral("#/login"));
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QQuickItem *button = ui.find(Role::Button, name);
        QVERIFY(button);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        button->forceActiveFocus(Qt::TabFocusReason);
        ui.press(Qt::Key_Return);
        ui.press(Qt::Key_Enter);
        QTest::keyPress(app.window, Qt::Key_Space);
        ui.press(Qt::Key_Tab);
        QTest::keyRelease(app.window, Qt::Key_Space);
        QCOMPARE(clicked.size(), 0);

        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyPress(app.window, Qt::Key_Space);
        QCOMPARE(button->property("pressed").toBool(), true);
        for (int repeat = 0; repeat < 3; ++repeat) {
            for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
                QCoreApplication::sendEvent(app.window, &event);
            }
        }
        QCOMPARE(clicked.size(), 0);
        // Activating may take the button away with the page it was on.
        QTest::keyRelease(app.window, Qt::Key_Space);
        QCOMPARE(clicked.size(), 1);
    }

    // The page's scroll bar shows only while the page is taller than the window, and moves the page when its
    // handle is dragged, without the page taking the drag for a flick of its own.
    void scrollBarShowsAndDragsWhenThePageIsTaller()
    {
        Interface app(QStringLiteral("#/register"), 1000);
        app.window->resize(1000, 600);
        app.finishRestore();
        const UiDriver ui(app.window);
        QTRY_VERIFY(ui.shows(Role::Form, "Create account"));
        const QList<QQuickItem *> bars = ui.findAll(Role::ScrollBar, QString());
        QCOMPARE(bars.size(), 1);
        QQuickItem *bar = bars.constFirst();
        QQuickItem *page = bar->parentItem();
        QVERIFY(page->inherits("QQuickFlickable"));
        QTRY_COMPARE(bar->height(), 600.0);
        QCOMPARE(bar->mapToScene(QPointF(bar->width(), 0)), QPointF(1000, 0));
        QVERIFY(bar->width() >= 6);

        QQuickItem *handle = bar->childItems().constFirst();
        const qreal track = bar->height() - 2 * handle->x();
        const qreal contentHeight = page->property("contentHeight").toReal();
        QVERIFY(contentHeight > 600);
        QCOMPARE(handle->height(), track * 600 / contentHeight);
        QCOMPARE(handle->opacity(), 0.7);

        const QPoint grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mouseMove(app.window, grip);
        QTRY_COMPARE(handle->opacity(), 1.0);
        QTest::mousePress(app.window, Qt::LeftButton, Qt::NoModifier, grip);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(app.window, grip + QPoint(0, 5 * step));
        // Off the bar the handle is still held.
        QTest::mouseMove(app.window, grip + QPoint(-300, 60));
        QTest::mouseRelease(app.window, Qt::LeftButton, Qt::NoModifier, grip + QPoint(-300, 60));
        const qreal expected = qMin(60 * contentHeight / track, contentHeight - 600);
        QVERIFY2(
            qAbs(page->property("contentY").toReal() - expected) < 1,
            qPrintable(
                QStringLiteral("the page is at %1, not %2").arg(page->property("contentY").toReal()).arg(expected)));
        QCOMPARE(handle->y(), handle->x() + page->property("contentY").toReal() / contentHeight * track);
        QTest::mouseMove(app.window, QPoint(500, 300));
        QTRY_COMPARE(handle->opacity(), 0.7);

        // A click on the track below the handle brings the handle's middle there.
        const QPoint below(bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 10)).toPoint());
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(page->property("contentY").toReal(), contentHeight - 600);

        app.window->resize(1000, 1400);
        QTRY_VERIFY(!bar->isVisible());
    }

    void columnsFollowTheWidthBands_data()
    {
        // gapShare is the gap between the columns as a share of the block's width, not of the
        // window's. The rows at 1000 and 1001 sit on either side of the change from equal to
        // unequal columns.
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
        // Relies on the order of the children: the story comes first in the body. The next check
        // stops the test if the form is found there instead.
        QQuickItem *story = body->childItems().constFirst();
        QVERIFY(story != form);

        // Header and body share one block, at most 1180 px wide and centred.
        const qreal block = qMin(1180, width - 80);
        QCOMPARE(body->width(), block);
        QCOMPARE(body->mapToScene(QPointF(0, 0)).x(), (width - block) / 2);
        // Both x values are relative to the body, so this is the empty space from the story's
        // right edge to the form's left edge. A difference of under one pixel is allowed.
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
