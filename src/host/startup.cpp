// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/startup.h"

#include "core/buildinfo.h"
#include "host/builtinicon.h"
#include "host/svgpictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

namespace {

Q_LOGGING_CATEGORY(lcStartup, "orvane.startup", QtWarningMsg)

double millisecondsSinceFirstStage()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return double(clock.nsecsElapsed()) / 1e6;
}

/// Runs `action` once, when `window` has drawn a frame after `settled` turned true. Owned by the window, so the
/// threaded render loop's signal comes back to this thread before `settled` is asked; frames queued behind that
/// one find it already done.
void afterFirstSettledFrame(QQuickWindow &window, std::function<bool()> settled, std::function<void()> action)
{
    auto *watch = new QObject(&window);
    QObject::connect(&window, &QQuickWindow::frameSwapped, watch,
                     [watch, settled = std::move(settled), action = std::move(action), done = false]() mutable {
                         if (done || !settled())
                             return;
                         done = true;
                         action();
                         watch->deleteLater();
                     });
}

} // namespace

void logStartupStage(const char *stage)
{
    qCDebug(lcStartup, "%s after %.1f ms", stage, millisecondsSinceFirstStage());
}

void applyApplicationIdentity(QGuiApplication &app)
{
    app.setApplicationName(QString::fromUtf8(core::identity::productName));
    app.setApplicationDisplayName(QString::fromUtf8(core::identity::productName));
    app.setApplicationVersion(QString::fromUtf8(core::identity::version));
    // The desktop entry's name is also the Wayland app id, by which the compositor finds the entry's icon.
    app.setDesktopFileName(QString::fromUtf8(core::identity::bundleIdentifier));
}

void applyApplicationIcon(QGuiApplication &app)
{
    app.setWindowIcon(applicationIcon());
}

QIcon applicationIcon()
{
    return QIcon(new BuiltInIcon);
}

void adoptThemeIconAfterFirstFrame(QQuickWindow &window)
{
    // Looking the mark up reads the icon theme's index and searches its folders: milliseconds the first frame
    // need not wait for. Owned by the window, so the threaded render loop's signal comes back to this thread.
    auto *watch = new QObject(&window);
    QObject::connect(&window, &QQuickWindow::frameSwapped, watch, [watch, done = false]() mutable {
        if (std::exchange(done, true))
            return;
        watch->deleteLater();
        const QString name = QString::fromUtf8(core::identity::bundleIdentifier);
        if (QIcon::hasThemeIcon(name))
            QGuiApplication::setWindowIcon(QIcon::fromTheme(name));
    });
}

void keepCachesOffDisk()
{
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // The QML is compiled into the binary, and the engine reads those units only while its disk cache is on
    // (turned off, it compiled every file from source at each start). Should a file ever be compiled at run
    // time, its cache would go below this path, where no file can be made.
    qputenv("QML_DISK_CACHE_PATH", "/dev/null");
}

void reportFatalStartupErrors()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            return;
        }
        const QString line = startupFailureMessage(core::AppError{message, std::nullopt, std::nullopt});
        std::fprintf(stderr, "%s\n", qPrintable(line));
        std::_Exit(EXIT_FAILURE);
    });
}

void addInterfaceModule(QQmlEngine &engine)
{
    // Both the preload and the load ask for it: the second finds the engine ready.
    if (engine.imageProvider(QLatin1String(SvgPictures::name)))
        return;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(SvgPictures::name), new SvgPictures);
}

InterfacePreload::InterfacePreload(QQmlEngine &engine, const QList<QUrl> &files)
{
    addInterfaceModule(engine);
    for (const QUrl &file : files)
        m_components.push_back(std::make_unique<QQmlComponent>(&engine, file, QQmlComponent::Asynchronous));
}

InterfacePreload::~InterfacePreload() = default;

core::Result<void> loadInterface(QQmlApplicationEngine &engine, const QUrl &root, const QVariantMap &properties)
{
    addInterfaceModule(engine);
    engine.setInitialProperties(properties);
    QStringList problems;
    const auto collect = QObject::connect(&engine, &QQmlEngine::warnings, [&problems](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            problems.append(error.toString());
    });
    engine.load(root);
    QObject::disconnect(collect);

    const QList<QObject *> roots = engine.rootObjects();
    auto *window = roots.size() == 1 ? qobject_cast<QQuickWindow *>(roots.first()) : nullptr;
    if (window)
        return {};

    for (QObject *object : roots) {
        if (auto *other = qobject_cast<QWindow *>(object))
            other->close();
        object->deleteLater();
    }
    if (problems.isEmpty())
        problems.append(QStringLiteral("the interface at %1 did not create its window").arg(root.toString()));
    return core::fail(problems.join(QLatin1String("; ")));
}

void reportFirstSettledFrame(QQuickWindow &window, std::function<bool()> settled)
{
    if (!lcStartup().isDebugEnabled())
        return;
    afterFirstSettledFrame(window, std::move(settled), [&window] {
        const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        qCDebug(lcStartup, "first frame of the interface, drawn by the %s scene graph, after %.1f ms",
                software ? "software" : "hardware", millisecondsSinceFirstStage());
    });
}

void returnStartupHeapAfterFirstSettledFrame(QQuickWindow &window, std::function<bool()> settled)
{
#if defined(__GLIBC__)
    afterFirstSettledFrame(window, std::move(settled), [] { malloc_trim(0); });
#else
    Q_UNUSED(window)
    Q_UNUSED(settled)
#endif
}

QString startupFailureMessage(const core::AppError &error)
{
    return QCoreApplication::translate("Startup", "Could not start Orvane: %1").arg(error.message);
}

} // namespace host
