// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard worked by keyboard alone, with keys pressed on a real X server (through XTEST, by xdotool) rather
// than made up inside the process: X11 delivers Shift+Tab as Backtab with Shift and, through its keyboard map, as
// every other key it could stand for, which is what the window's shortcuts then match against. Runs on a display
// of its own (see CMakeLists.txt).

#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "fakeframesource.h"
#include "host/desktophost.h"
#include "recordingopener.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::Navigation;
using Kind = Navigation::DialogKind;
using Role = QAccessible::Role;

namespace {

const qint64 later = minuteStart + 60'000;

/// @brief Presses keys on the X server the window is on, as a keyboard would: `arguments` are xdotool's
/// command and its arguments, such as {"key", "shift+Tab"} or {"type", "ada"}.
bool pressOnX(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(10'000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

struct KeyboardFixture : DashboardFixture
{
    std::unique_ptr<vault::DashboardAddDialog> adder;
    std::unique_ptr<QQuickView> view;
    std::optional<UiDriver> ui;

    KeyboardFixture()
    {
        answerAccounts({accountJson("a", "GitHub", "123456", later), accountJson("b", "Google", "654321", later)});
        open();
        adder = std::make_unique<vault::DashboardAddDialog>(
            *state, [] { return std::make_unique<FakeFrameSource>(); }, vault::DashboardAddDialog::sharedDecoders(),
            clock);
        view = showDashboard(state.get(), accountsPage.get(), {1440, 960}, adder.get());
        if (!view)
            return;
        ui.emplace(view.get());
        // X sends the keys to the window that has the input focus.
        if (!QTest::qWaitForWindowActive(view.get()))
            view.reset();
    }

    QQuickItem *named(const QString &name, Role role) const { return ui->find(role, name); }
};

} // namespace

class TestX11Keyboard : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"),
                                std::make_unique<testsupport::RecordingOpener>(&m_opened)};

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (scripts/setup installs it)");
        host::DesktopHost::setInstance(&m_desktop);
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
    }

    // Typed into the login, Shift+Tab, and what follows goes into the service's name.
    void shiftTabStepsBackInTheAddForm()
    {
        KeyboardFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Add);
        QTRY_VERIFY(dashboard.named("Enter setup key manually", Role::Button));
        dashboard.ui->click(dashboard.named("Enter setup key manually", Role::Button));
        QQuickItem *login = dashboard.named("Username, email, or account label", Role::EditableText);
        QVERIFY(login);
        dashboard.ui->click(login);

        QVERIFY(pressOnX({"type", "me@x.io"}));
        QVERIFY(pressOnX({"key", "shift+Tab"}));
        QVERIFY(pressOnX({"type", "X"}));
        const vault::SetupFormModel *form = dashboard.adder->dialog()->form();
        QTRY_COMPARE(form->name(), QStringLiteral("X"));
        QCOMPARE(form->login(), QStringLiteral("me@x.io"));
    }

    // From the first control of a dialog back to its last, and on round.
    void shiftTabWrapsInADialog()
    {
        KeyboardFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Remove, "a");
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Close dialog"));

        QVERIFY(pressOnX({"key", "shift+Tab"}));
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Remove account"));
        QVERIFY(pressOnX({"key", "shift+Tab"}));
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Close dialog"));
    }

    // Back from the second card's menu button to the first card's copy button, which Return then presses.
    void shiftTabStepsBackAcrossTheCards()
    {
        KeyboardFixture dashboard;
        QVERIFY(dashboard.view);
        QQuickItem *manage = dashboard.named("Manage Google", Role::Button);
        QVERIFY(manage);
        manage->forceActiveFocus(Qt::TabFocusReason);

        QVERIFY(pressOnX({"key", "shift+Tab"}));
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Copy GitHub code"));
        QVERIFY(pressOnX({"key", "Return"}));
        QTRY_COMPARE(dashboard.services.clipboard, QStringLiteral("123456"));
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
    }
};

QTEST_MAIN(TestX11Keyboard)
#include "tst_x11keyboard.moc"
