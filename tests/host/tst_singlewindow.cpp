// SPDX-License-Identifier: GPL-3.0-or-later
// One window per person: later starts of the real binary raise the running window and stop, through the session
// bus of this test's own (dbus-run-session); without a bus every start runs.

#include "host/singlewindow.h"

#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using host::SingleWindow;

namespace {

const QString applicationId = QStringLiteral("com.pelmarkworks.orvane");

// A start of the real client, offscreen, with its start-up log collected from standard error.
class ClientStart
{
public:
    explicit ClientStart(const QProcessEnvironment &env)
    {
        QProcessEnvironment withLog = env;
        withLog.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        withLog.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvane.startup.debug=true"));
        m_app.setProcessEnvironment(withLog);
        QObject::connect(&m_app, &QProcess::readyReadStandardError, &m_app,
                         [this] { m_errors += m_app.readAllStandardError(); });
        m_app.start(QStringLiteral(ORVANE_APP_BINARY), {});
    }
    ~ClientStart()
    {
        m_app.kill();
        m_app.waitForFinished();
    }
    bool reachesFirstFrame()
    {
        return QTest::qWaitFor([this] { return m_errors.contains("first frame of the interface"); }, 60000);
    }
    // Waits with the event loop running, so that a window of this test can answer the bus meanwhile.
    bool stopsWithin(int ms)
    {
        return QTest::qWaitFor([this] { return m_app.state() == QProcess::NotRunning; }, ms);
    }
    bool running() const { return m_app.state() == QProcess::Running; }
    int exitCode() const { return m_app.exitCode(); }
    const QByteArray &errors() const { return m_errors; }

private:
    QProcess m_app;
    QByteArray m_errors;
};

} // namespace

class TestSingleWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY2(SingleWindow::sessionBus().isConnected(), "run inside dbus-run-session"); }

    // The running window may be minimised or hidden behind others: a later start brings it back, and opens
    // nothing of its own.
    void aLaterStartRaisesTheRunningWindowAndStops()
    {
        QWindow window;
        window.resize(200, 100);
        window.showMinimized();
        SingleWindow running(QDBusConnection::sessionBus(), applicationId);
        QCOMPARE(running.claim(), SingleWindow::Claim::ThisStartRuns);
        running.setWindow(&window);

        ClientStart later(QProcessEnvironment::systemEnvironment());
        QVERIFY2(later.stopsWithin(20000), later.errors().constData());
        QCOMPARE(later.exitCode(), 0);
        QVERIFY2(!later.errors().contains("interface loaded"), later.errors().constData());
        QVERIFY(window.isVisible());
        QVERIFY(!(window.windowStates() & Qt::WindowMinimized));
        QDBusConnection::sessionBus().unregisterService(applicationId);
    }

    // Two starts of the real binary: the first keeps its window, the second stops at once; once the first is gone,
    // a new start runs again.
    void theFirstRealStartKeepsTheWindow()
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        {
            ClientStart first(env);
            QVERIFY2(first.reachesFirstFrame(), first.errors().constData());
            ClientStart second(env);
            QVERIFY2(second.stopsWithin(20000), second.errors().constData());
            QCOMPARE(second.exitCode(), 0);
            QVERIFY(first.running());
        }
        ClientStart afterwards(env);
        QVERIFY2(afterwards.reachesFirstFrame(), afterwards.errors().constData());
    }

    // Without a session bus there is nobody to ask: each start opens its window, and none writes a file to say
    // it runs.
    void withoutASessionBusEveryStartRuns()
    {
        QTemporaryDir home;
        QTemporaryDir runtime; // no bus socket in it
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        ClientStart first(env);
        ClientStart second(env);
        QVERIFY2(first.reachesFirstFrame(), first.errors().constData());
        QVERIFY2(second.reachesFirstFrame(), second.errors().constData());
        QVERIFY(first.running() && second.running());
        const QStringList written = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY2(written.isEmpty() || written == QStringList{QStringLiteral(".cache")}, qPrintable(written.join(", ")));
    }
};

QTEST_MAIN(TestSingleWindow)
#include "tst_singlewindow.moc"
