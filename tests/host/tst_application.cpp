// SPDX-License-Identifier: GPL-3.0-or-later
// The application as a person starts it: the real binary in its own process.

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

/// A private X server for the duration of one test, so the window really goes through X and OpenGL.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        for (int number = 90 + QCoreApplication::applicationPid() % 100; number < 400; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            m_server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (QTest::qWaitFor([&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); },
                                5000) &&
                m_server.state() == QProcess::Running) {
                m_display = QStringLiteral(":%1").arg(number);
                return;
            }
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

QProcessEnvironment isolatedEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    return env;
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesNothingToDisk_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addRow("offscreen") << "offscreen";
        QTest::addRow("X11 with OpenGL") << "xcb";
    }
    void writesNothingToDisk()
    {
        QFETCH(QString, platform);
        std::unique_ptr<VirtualDisplay> display;
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = isolatedEnvironment(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (platform == QLatin1String("xcb")) {
            display = std::make_unique<VirtualDisplay>();
            if (display->display().isEmpty())
                QSKIP("Xvfb is not installed (scripts/setup installs it)");
            env.insert(QStringLiteral("DISPLAY"), display->display());
        }

        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(home.path());
        app.start(QStringLiteral(ORVANE_APP_BINARY), {});
        QVERIFY(app.waitForStarted());
        // Long enough for the window to map and paint its first frames.
        QTest::qWait(2500);
        QCOMPARE(app.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
        QVERIFY(app.waitForFinished(10000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        // Fontconfig keeps its own cache of the system's fonts; that is the font library's, not ours.
        QStringList written = filesUnder(home.path());
        written.removeIf([](const QString &path) { return path.startsWith(QLatin1String(".cache/fontconfig")); });
        written.removeAll(QStringLiteral(".cache"));
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1String(", "))));
    }

    void failedStartIsReported()
    {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4242"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(ORVANE_APP_BINARY), {});
        QVERIFY(app.waitForFinished(20000));
        QVERIFY(app.exitCode() != 0 || app.exitStatus() != QProcess::NormalExit);
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        QVERIFY2(errors.contains(QLatin1String("\nCould not start Orvane: ")) ||
                     errors.startsWith(QLatin1String("Could not start Orvane: ")),
                 qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestApplication)
#include "tst_application.moc"
