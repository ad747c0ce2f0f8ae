// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/systemmotion.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QHash>
#include <QVariant>

namespace host {

/// @brief The motion setting as the freedesktop desktop portal publishes it: the portal's own reduced-motion
/// preference where it has one, else GNOME's "enable-animations", else KDE's animation speed (0 means off).
/// Asked without blocking at start; the portal's change signal keeps it current.
class PortalMotion final : public SystemMotion
{
    Q_OBJECT

public:
    explicit PortalMotion(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    /// @brief Whether every question asked at start has had its answer, or its error.
    bool answered() const { return m_unanswered == 0; }

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void remember(const QString &group, const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    int m_unanswered = 0;
    /// The latest value of each setting the portal gave, by "group key".
    QHash<QString, QVariant> m_settings;
};

} // namespace host
