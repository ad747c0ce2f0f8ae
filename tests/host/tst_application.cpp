// SPDX-License-Identifier: GPL-3.0-or-later
// The application as a person starts it: the real binary in its own process.

#include "virtualdisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using testsupport::VirtualDisplay;

namespace {

QProcessEnvironment isolatedEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    return env;
}

/// The _NET_WM_ICON property of the client's window as xprop prints it, as a window manager would read it; empty
/// while there is no such window.
QByteArray windowIconProperty(const QProcessEnvironment &env)
{
    QProcess tree;
    tree.setProcessEnvironment(env);
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    tree.waitForFinished(10000);
    const QRegularExpressionMatch window = QRegularExpression(QStringLiteral("(0x[0-9a-f]+) \"[^\"]*— Orvane\""))
                                               .match(QString::fromUtf8(tree.readAllStandardOutput()));
    if (!window.hasMatch())
        return QByteArray();
    QProcess icon;
    icon.setProcessEnvironment(env);
    icon.start(QStringLiteral("xprop"),
               {QStringLiteral("-id"), window.captured(1), QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"),
                QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")});
    icon.waitForFinished(10000);
    return icon.readAllStandardOutput();
}

/// The sizes of the pictures in a _NET_WM_ICON property: each is its width, its height, then its pixels.
QList<QSize> iconSizes(const QByteArray &property)
{
    const qsizetype equals = property.indexOf('=');
    if (equals < 0)
        return {};
    QList<quint32> values;
    for (const QByteArray &value : property.mid(equals + 1).split(','))
        values.append(value.trimmed().toUInt());
    QList<QSize> sizes;
    for (qsizetype at = 0; at + 1 < values.size();) {
        const QSize size(int(values[at]), int(values[at + 1]));
        sizes.append(size);
        at += 2 + qsizetype(size.width()) * size.height();
    }
    return sizes;
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

// The client started with its start-up log on, its standard error collected.
class StartedClient
{
public:
    explicit StartedClient(QProcessEnvironment env)
    {
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvane.startup.debug=true"));
        m_app.setProcessEnvironment(env);
        QObject::connect(&m_app, &QProcess::readyReadStandardError, &m_app,
                         [this] { m_errors += m_app.readAllStandardError(); });
        m_app.start(QStringLiteral(ORVANE_APP_BINARY), {});
    }

    /// @brief Whether it drew the first frame of its interface within a minute.
    bool waitForFirstFrame()
    {
        return m_app.waitForStarted() &&
               QTest::qWaitFor([this] { return m_errors.contains("first frame of the interface"); }, 60000);
    }
    /// @brief Asks it to quit; true once it has.
    bool stop()
    {
        m_app.terminate();
        return m_app.waitForFinished(10000);
    }
    qint64 processId() const { return m_app.processId(); }
    const QByteArray &errors() const { return m_errors; }

private:
    QProcess m_app;
    QByteArray m_errors;
};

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

        // The scene graph reports each frame it renders ("Frame rendered" from the single-threaded loops,
        // "frame rendered" from the threaded one); the first shows the window is up and painted.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(home.path());
        QByteArray errors;
        connect(&app, &QProcess::readyReadStandardError, &app, [&] { errors += app.readAllStandardError(); });
        app.start(QStringLiteral(ORVANE_APP_BINARY), {});
        QVERIFY(app.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return errors.toLower().contains("frame rendered"); }, 60000),
                 errors.constData());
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

    // Xvfb's OpenGL is Mesa's llvmpipe, as on any machine without a GPU: the client draws without OpenGL there,
    // unless the environment names a backend itself.
    void picksSoftwareSceneGraphWithoutGpu_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("drawnBy");
        QTest::addRow("chosen by the client") << QString() << QString() << QByteArray("software scene graph");
        QTest::addRow("OpenGL named by hand") << "QSG_RHI_BACKEND"
                                              << "opengl" << QByteArray("hardware scene graph");
        QTest::addRow("software named by hand") << "QT_QUICK_BACKEND"
                                                << "software" << QByteArray("software scene graph");
    }
    void picksSoftwareSceneGraphWithoutGpu()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QByteArray, drawnBy);
        VirtualDisplay display;
        if (display.display().isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup installs it)");
        QTemporaryDir home;
        QProcessEnvironment env = isolatedEnvironment(home.path());
        for (const char *name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"})
            env.remove(QString::fromLatin1(name));
        if (!variable.isEmpty())
            env.insert(variable, value);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.display());
        StartedClient app(env);
        QVERIFY2(app.waitForFirstFrame(), app.errors().constData());
        QVERIFY(app.stop());
        QVERIFY2(app.errors().contains("first frame of the interface, drawn by the " + drawnBy),
                 app.errors().constData());
    }

    // The window opens at its own size on a screen that holds it; on a smaller one it fits the screen, though
    // never below its smallest size.
    void opensWithinItsScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addRow("larger screen") << QSize(1600, 1200) << QSize(1440, 960);
        QTest::addRow("its own size") << QSize(1440, 960) << QSize(1440, 960);
        QTest::addRow("smaller screen") << QSize(1400, 900) << QSize(1400, 900);
        QTest::addRow("narrow, tall screen") << QSize(1024, 1200) << QSize(1024, 960);
        QTest::addRow("below the smallest size") << QSize(800, 600) << QSize(850, 650);
    }
    void opensWithinItsScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        VirtualDisplay display(screen);
        if (display.display().isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup installs it)");
        QTemporaryDir home;
        QProcessEnvironment env = isolatedEnvironment(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.display());
        StartedClient app(env);
        QVERIFY2(app.waitForFirstFrame(), app.errors().constData());

        // The X server's own account of the window titled after its page, as a window manager would read it.
        QProcess windows;
        windows.setProcessEnvironment(env);
        windows.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        QVERIFY2(windows.waitForFinished(10000) && windows.exitCode() == 0, "xwininfo is missing (scripts/setup)");
        const QString tree = QString::fromUtf8(windows.readAllStandardOutput());
        QVERIFY(app.stop());
        const QRegularExpressionMatch shown =
            QRegularExpression(QStringLiteral("— Orvane\": \\([^)]*\\)\\s+(\\d+)x(\\d+)\\+")).match(tree);
        QVERIFY2(shown.hasMatch(), qPrintable(tree));
        QCOMPARE(QSize(shown.captured(1).toInt(), shown.captured(2).toInt()), window);
    }

    // Without the mark in an icon theme, the window manager reads the one inside the binary at every size it is
    // drawn at, from the tray's 16 px to the task switcher's 256 px.
    void builtInMarkIsTheWindowIconAtEverySize()
    {
        VirtualDisplay display;
        if (display.display().isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup installs it)");
        QTemporaryDir home;
        QTemporaryDir data;
        QProcessEnvironment env = isolatedEnvironment(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.display());
        env.insert(QStringLiteral("XDG_DATA_DIRS"), data.path());
        StartedClient app(env);
        QVERIFY2(app.waitForFirstFrame(), app.errors().constData());
        QByteArray property;
        QTRY_VERIFY_WITH_TIMEOUT(!(property = windowIconProperty(env)).isEmpty(), 10000);
        QVERIFY(app.stop());
        const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(iconSizes(property), sizes);
    }

    // The mark the icon theme has for the product (installed with it, or a person's own theme's) is the windows'
    // icon, taken once the first frame is up: a theme whose mark is plain green shows as green in the icon a
    // window manager reads.
    void themeMarkBecomesTheWindowIcon()
    {
        VirtualDisplay display;
        if (display.display().isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup installs it)");
        QTemporaryDir home;
        QTemporaryDir data;
        const QString theme = data.filePath(QStringLiteral("icons/hicolor"));
        QVERIFY(QDir().mkpath(theme + QStringLiteral("/48x48/apps")));
        QFile index(theme + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        index.close();
        QImage green(48, 48, QImage::Format_ARGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(theme + QStringLiteral("/48x48/apps/com.pelmarkworks.orvane.png")));

        QProcessEnvironment env = isolatedEnvironment(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.display());
        env.insert(QStringLiteral("XDG_DATA_DIRS"), data.path());
        StartedClient app(env);
        QVERIFY2(app.waitForFirstFrame(), app.errors().constData());
        // Opaque green as a 32-bit ARGB cardinal.
        const QByteArray green32 = QByteArray::number(0xff00ff00u);
        QTRY_VERIFY_WITH_TIMEOUT(windowIconProperty(env).contains(", " + green32), 10000);
        QVERIFY(app.stop());
    }

    // Start-up loads what the sign-in page shows, not the modules of another platform's menu bar or of the
    // Controls styles (the sign-in page draws its own controls; the dashboard's load the style when it opens),
    // nor the camera and the QR decoder of the add dialog, nor the readers of picture formats it has no
    // picture in.
    void firstFrameLoadsNoModuleItDoesNotShow()
    {
        QTemporaryDir home;
        QProcessEnvironment env = isolatedEnvironment(home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        StartedClient app(env);
        QVERIFY2(app.waitForFirstFrame(), app.errors().constData());
        QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(app.stop());
        for (const char *module :
             {"/qml/Qt/labs/platform/", "/qml/QtQuick/Controls/Fusion/", "/qml/QtQuick/Controls/Basic/",
              "/qml/QtQuick/Controls/libqtquickcontrols2plugin", "/libQt6Multimedia", "/libpulse", "/libZXing",
              "/liborvane_scanning", "/plugins/imageformats/", "/libQt6Svg", "/libQt6QuickTemplates2",
              "/qml/QtQuick/Templates/"})
            QVERIFY2(!mapped.contains(module), module);
    }

    void failedStartIsReported()
    {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), VirtualDisplay::unserved());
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
