// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/singlewindow.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QWindow>

namespace host {

namespace {

// How long a later start waits for the running one to answer. A window that does not answer by then is hung,
// and the person gets a window that works.
constexpr int answerTimeoutMs = 5000;

// The object path the freedesktop Application interface names after the id: dots become slashes.
QString objectPathOf(const QString &applicationId)
{
    QString path = QLatin1Char('/') + applicationId;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

// What the desktop gave this start to let the window it raises take the focus.
QVariantMap platformDataOfThisStart()
{
    QVariantMap data;
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(id));
    return data;
}

} // namespace

SingleWindow::SingleWindow(QDBusConnection bus, const QString &applicationId, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_service(applicationId), m_path(objectPathOf(applicationId))
{
}

QDBusConnection SingleWindow::sessionBus()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const bool userBus = !runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !userBus)
        return QDBusConnection(QStringLiteral("no session bus"));
    return QDBusConnection::sessionBus();
}

SingleWindow::Claim SingleWindow::claim()
{
    if (!m_bus.isConnected())
        return Claim::ThisStartRuns;
    if (m_bus.registerService(m_service)) {
        m_bus.registerObject(m_path, this, QDBusConnection::ExportScriptableSlots);
        return Claim::ThisStartRuns;
    }
    QDBusMessage activate = QDBusMessage::createMethodCall(
        m_service, m_path, QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    activate << platformDataOfThisStart();
    const QDBusMessage answer = m_bus.call(activate, QDBus::Block, answerTimeoutMs);
    return answer.type() == QDBusMessage::ReplyMessage ? Claim::RunningWindowRaised : Claim::ThisStartRuns;
}

void SingleWindow::Activate(const QVariantMap &platformData)
{
    Q_UNUSED(platformData)
    if (!m_window)
        return;
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace host
