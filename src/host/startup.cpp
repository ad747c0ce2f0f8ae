// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "buildinfo.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>

namespace host {

void applyApplicationIdentity(QGuiApplication &app)
{
    app.setApplicationName(QString::fromUtf8(core::identity::productName));
    app.setApplicationDisplayName(QString::fromUtf8(core::identity::productName));
    app.setApplicationVersion(QString::fromUtf8(core::identity::version));
    app.setDesktopFileName(QString::fromUtf8(core::identity::bundleIdentifier));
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
    engine.addImportPath(QStringLiteral("qrc:/"));
}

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

QString startupFailureMessage(const core::AppError &error)
{
    return QStringLiteral("Could not start Orvane: ") + error.message;
}

} // namespace host
