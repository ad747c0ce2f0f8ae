// SPDX-License-Identifier: GPL-3.0-or-later
// What an open dashboard costs while nobody touches it: CPU seconds over a stretch of wall-clock time with the
// real view on a vault of 100 accounts (the countdown moving, a reload every half-minute), the frames drawn
// meanwhile, and the resident memory after the first full paint.
//
//   bench_dashboard_idle [--seconds N] [--accounts N] [--reduced-motion] [--hidden | --minimized]
//
// The platform and scene graph come from the environment; unset, it draws offscreen with the software scene
// graph. Under Xvfb: QT_QPA_PLATFORM=xcb with QT_QUICK_BACKEND=software, or unset for OpenGL.

#include "codecycle.h"
#include "dashboardservices.h"
#include "dashboardstate.h"
#include "embeddedfonts.h"
#include "startup.h"
#include "theme.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

/// A vault whose codes always run to the end of the current period; nothing leaves the process.
class LocalVault final : public vault::DashboardServices
{
public:
    explicit LocalVault(int accounts) : m_accounts(accounts) {}

    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions, api::SessionUser) override
    {
        if (path != QLatin1String("/accounts?includeCodes=true"))
            co_return QJsonValue(QJsonArray());
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 periodEnd = (now / 30'000 + 1) * 30'000;
        QJsonArray list;
        for (int index = 0; index < m_accounts; ++index) {
            list.append(QJsonObject{
                {"id", QStringLiteral("a%1").arg(index)},
                {"name", QStringLiteral("Service %1").arg(index)},
                {"login", QStringLiteral("person%1@example.com").arg(index)},
                {"category", index % 2 ? "Work" : "Personal"},
                {"members", index % 5 ? QJsonArray() : QJsonArray{"sam@example.com"}},
                {"code", QStringLiteral("%1").arg((now / 30'000 + index) % 1'000'000, 6, 10, QLatin1Char('0'))},
                {"expiresAt", periodEnd}});
        }
        co_return QJsonValue(list);
    }
    void signOutIdentity() override {}
    bool hasPasswordSignIn() const override { return false; }
    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString) override { co_return {}; }
    core::Result<void> copyText(const QString &) override { return {}; }

private:
    int m_accounts;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

QString residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("unknown");
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString graphicsApi(QQuickWindow &window)
{
    switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    default:
        return QStringLiteral("other");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
    }
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    style::registerFonts();

    const QStringList arguments = app.arguments();
    const auto option = [&](const QString &name, int fallback) {
        const qsizetype at = arguments.indexOf(name);
        return at > 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
    };
    const int seconds = option(QStringLiteral("--seconds"), 60);
    const int accounts = option(QStringLiteral("--accounts"), 100);
    const bool reducedMotion = arguments.contains(QStringLiteral("--reduced-motion"));
    const bool hidden = arguments.contains(QStringLiteral("--hidden"));
    const bool minimized = arguments.contains(QStringLiteral("--minimized"));
    style::Theme::instance()->setReducedMotion(reducedMotion);

    LocalVault services(accounts);
    api::SessionUser person;
    person.uid = QStringLiteral("bench");
    person.email = QStringLiteral("jane.doe@example.com");
    person.emailVerified = true;
    vault::DashboardState state(services, person, [] {});
    state.start();

    QQuickView view;
    host::addInterfaceModule(*view.engine());
    view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/Orvane/DashboardView.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fprintf(stderr, "bench_dashboard_idle: the dashboard did not load\n");
        return 1;
    }
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    view.resize(1440, 960);
    view.show();
    QEventLoop firstPaint;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &firstPaint, &QEventLoop::quit);
    QTimer::singleShot(10'000, &firstPaint, &QEventLoop::quit);
    firstPaint.exec();
    // The cards' entrance runs out before the measurement starts.
    wait(2000);
    const QString memory = residentMemory();

    if (hidden)
        view.hide();
    if (minimized)
        view.showMinimized();
    wait(500);

    frames = 0;
    const double before = cpuSeconds();
    wait(seconds * 1000);
    const double used = cpuSeconds() - before;

    std::printf("bench_dashboard_idle: %s, %s scene graph, %d accounts, %s%s\n", qPrintable(app.platformName()),
                qPrintable(graphicsApi(view)), accounts, reducedMotion ? "reduced motion" : "motion on",
                hidden      ? ", window hidden"
                : minimized ? ", window minimised"
                            : "");
    std::printf("  resident memory after the first full paint: %s\n", qPrintable(memory));
    std::printf("  CPU over %d s: %.2f s (%.2f %% of a core), %d frames drawn\n", seconds, used, 100.0 * used / seconds,
                frames);
    return 0;
}
