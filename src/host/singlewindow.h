// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

namespace host {

/// @brief One window per person, as desktop applications keep it: the first start owns the application id on
/// the session bus and answers org.freedesktop.Application.Activate by raising its window; a later start
/// calls that and stops. Nothing is written to disk. Without a session bus every start simply runs.
class SingleWindow final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Claim {
        ThisStartRuns,       ///< the first start, or no session bus to ask
        RunningWindowRaised, ///< another start owns the window and has raised it: this one stops
    };

    /// @param applicationId the reverse-DNS id, also the desktop entry's name and the bus name
    SingleWindow(QDBusConnection bus, const QString &applicationId, QObject *parent = nullptr);

    /// @brief The user's session bus, or a disconnected one when the session has none. Only an address in the
    /// environment or the systemd user bus counts: D-Bus's own fallback would launch a bus and write its address
    /// under the home folder.
    static QDBusConnection sessionBus();

    /// @brief Takes the application id on the bus, or asks its owner to raise its window.
    Claim claim();

    /// @brief The window that a later start raises.
    void setWindow(QWindow *window) { m_window = window; }

public Q_SLOTS:
    /// @brief org.freedesktop.Application.Activate: shows, raises and focuses the window.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);

private:
    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
    QPointer<QWindow> m_window;
};

} // namespace host
