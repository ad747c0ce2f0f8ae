// SPDX-License-Identifier: GPL-3.0-or-later
// Every page and dialog read the way a screen reader reads them, through the accessibility bus: no control on
// screen may be without a name. Runs on a real X display and a private session bus (see CMakeLists.txt).

#include "clientwindow.h"
#include "dashboardwindow.h"
#include "sharingfixture.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QProcess>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Shows the sign-in pages and the dashboard's pages and dialogs one data row at a time, and has a
// separate reader process list the controls that have no name. Each test brings its window to the
// wanted state, presses a button if the row names one, and then runs expectEveryControlNamed().
// That macro calls unnamedControls(), which starts the reader with this process's id and turns its
// output into a list that must be empty. A reader that fails also yields an entry in the list, so
// it cannot pass for a clean result.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::Navigation;
using Kind = Navigation::DialogKind;
using Page = Navigation::Page;

namespace {

/// @brief Settings whose services are never reached: the sign-in pages draw without them.
core::BuildSettings offlineSettings()
{
    core::BuildSettings settings;
    settings.backend = QStringLiteral("local");
    settings.apiUrl = QStringLiteral("http://127.0.0.1:9");
    settings.firebaseProjectId = QStringLiteral("demo-orvane");
    settings.firebaseApiKey = QStringLiteral("demo-api-key");
    settings.firebaseAuthEmulatorUrl = QStringLiteral("http://127.0.0.1:9");
    settings.publicWebHost = QStringLiteral("orvane.example");
    return settings;
}

/// @brief What a screen reader finds on screen in this process: each control without a name. Fails the test
/// when the reader cannot run or reads no control at all.
QStringList unnamedControls()
{
    QProcess reader;
    // The spy is connected before the process starts, so a quick exit is not missed.
    QSignalSpy finished(&reader, &QProcess::finished);
    // The reader calls back into this process, whose event loop must keep running meanwhile.
    reader.start(QStringLiteral(ORVANE_UNNAMED_CONTROLS), {QString::number(QCoreApplication::applicationPid())});
    // wait() runs the event loop for up to 60 seconds, which is what lets this process answer the
    // reader. The error is returned as a list entry, so the macro prints it as the reason for the
    // failure.
    if (!finished.wait(60'000) || reader.exitCode() != 0)
        return {QStringLiteral("the screen reader failed: ") + QString::fromUtf8(reader.readAllStandardError())};
    // The output is one line per unnamed control, then a summary line. Skipping empty parts drops
    // the piece after the final newline, so the summary is the last entry.
    QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // takeLast() also removes the summary when the count is not 0, leaving just the unnamed
    // controls. A count of 0 is a failure, because an empty screen would otherwise pass.
    if (lines.isEmpty() || lines.takeLast() == QStringLiteral("controls read: 0"))
        return {QStringLiteral("the screen reader found no control")};
    return lines;
}

/// @brief Fails the test with the controls a screen reader finds without a name.
#define expectEveryControlNamed()                                                                                      \
    do {                                                                                                               \
        const QStringList unnamed = unnamedControls();                                                                 \
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without a name: ") + unnamed.join(u"; ")));             \
    } while (false)

/// @brief Presses the button of that name, as a person would; false when there is none.
bool press(QQuickWindow *window, const QString &name)
{
    // The button is looked up by its accessible name, so pressing it also depends on that name
    // being exposed.
    const UiDriver ui(window);
    QQuickItem *button = ui.find(QAccessible::Button, name);
    if (!button)
        return false;
    ui.click(button);
    return true;
}

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;
    // Must stay declared after m_opened, whose address the opener receives: members are built in
    // order and destroyed in reverse.
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"), std::make_unique<RecordingOpener>(&m_opened)};

private Q_SLOTS:
    // Qt Test runs this once before the first test function, so fonts and theme are set before any
    // window exists.
    void initTestCase()
    {
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
    }

    void signInPages_data()
    {
        // Both columns are QString although the rows stream literals, since Qt Test stores a
        // streamed const char * as a QString. An empty "pressed" means that no button is pressed.
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("pressed");
        QTest::addRow("sign-in") << "#/login"
                                 << "";
        QTest::addRow("registration") << "#/register"
                                      << "";
        QTest::addRow("password reset") << "#/login"
                                        << "Forgot password?";
        QTest::addRow("not found") << "#/nowhere"
                                   << "";
    }

    void signInPages()
    {
        QFETCH(QString, fragment);
        QFETCH(QString, pressed);
        ClientWindow client(offlineSettings(), fragment);
        QVERIFY(client.ready());
        // The password reset row starts at "#/login" like the sign-in row and reaches its own
        // state through this press.
        if (!pressed.isEmpty())
            QVERIFY(press(client.window(), pressed));
        expectEveryControlNamed();
    }

    // Makes 19 rows: 5 plain pages, 2 credentials pages of one account, 2 states of the add
    // dialog, 4 dialogs without an account, and 3 account dialogs for 2 accounts each.
    void dashboard_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<Kind>("dialog");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("pressed");
        for (const Page page :
             {Page::Accounts, Page::Credentials, Page::SharedAccess, Page::ActivityLog, Page::Settings})
            QTest::addRow("%s", QMetaEnum::fromType<Page>().valueToKey(int(page))) << page << Kind::None << ""
                                                                                   << "";
        QTest::addRow("own credentials") << Page::Credentials << Kind::None << "own"
                                         << "";
        QTest::addRow("shared credentials") << Page::Credentials << Kind::None << "shared"
                                            << "";
        QTest::addRow("add, scan") << Page::Accounts << Kind::Add << ""
                                   << "";
        QTest::addRow("add, by key") << Page::Accounts << Kind::Add << ""
                                     << "Enter setup key manually";
        for (const Kind kind : {Kind::Workspace, Kind::Security, Kind::Help, Kind::AccountDeletion})
            QTest::addRow("%s", QMetaEnum::fromType<Kind>().valueToKey(int(kind))) << Page::Accounts << kind << ""
                                                                                   << "";
        // "own" and "shared" are the ids of the two accounts that dashboard() serves, so these
        // must change together.
        for (const Kind kind : {Kind::Share, Kind::Manage, Kind::Remove}) {
            for (const char *account : {"own", "shared"})
                QTest::addRow("%s, %s", QMetaEnum::fromType<Kind>().valueToKey(int(kind)), account)
                    << Page::Accounts << kind << account << "";
        }
    }

    // The order matters: the host and the fake answers are in place before open(), the view exists
    // before navigation, and a frame is drawn before anything is pressed or read.
    void dashboard()
    {
        QFETCH(Page, page);
        QFETCH(Kind, dialog);
        QFETCH(QString, account);
        QFETCH(QString, pressed);
        host::DesktopHost::setInstance(&m_desktop);
        DashboardFixture dashboard;
        dashboard.services.passwordSignIn = true;
        dashboard.services.answers.insert(eventList, QJsonValue(QJsonArray{QJsonObject{{"id", "e1"},
                                                                                       {"action", "Copied a code"},
                                                                                       {"account", "GitHub"},
                                                                                       {"actor", "ana@example.com"},
                                                                                       {"created", minuteStart}}}));
        // One account owned and shared with someone, and one received from someone else, so that
        // both kinds are on screen.
        dashboard.answerAccounts({ownAccount("own", "GitHub", {"bo@example.com"}, {"bo@example.com"}, true),
                                  sharedAccount("shared", "Figma")});
        dashboard.open();
        vault::DashboardAddDialog adder(*dashboard.state);
        const auto view = showDashboard(dashboard.state.get(), dashboard.accountsPage.get(), {1440, 960}, &adder);
        QVERIFY(view);
        // A credentials row with an account opens that account's page; with an empty account it
        // shows the page as the navigation does by itself.
        if (page == Page::Credentials && !account.isEmpty())
            dashboard.state->navigation()->openCredentialsPage(account);
        else
            dashboard.state->navigation()->showPage(page);
        if (dialog != Kind::None)
            dashboard.state->navigation()->openDialog(dialog, account);
        // The spy is made after the navigation, so the frame it waits for is one reported after
        // the page and dialog were asked for.
        QSignalSpy drawn(view.get(), &QQuickWindow::frameSwapped);
        QVERIFY(drawn.wait());
        if (!pressed.isEmpty())
            QVERIFY(press(view.get(), pressed));
        expectEveryControlNamed();
        // The next row sets the instance again before it builds its dashboard.
        host::DesktopHost::setInstance(nullptr);
    }
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
