// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/portalmotion.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <array>

namespace host {

namespace {

// Follows the desktop's motion preference over D-Bus. The constructor subscribes to changes, then
// sends one asynchronous Read for each row of motionSettings. Answers and change signals both end
// in remember(), which stores the value in m_settings and decides again from everything known so
// far. Precedence therefore comes from the table's order, not from the order in which answers
// arrive.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

struct MotionSetting
{
    const char *group;
    const char *key;
    /// Whether this value of the setting asks for less motion.
    bool (*reduces)(const QVariant &value);
};

// In order of precedence: the first one the portal knows decides.
const std::array<MotionSetting, 3> motionSettings{{
    {"org.freedesktop.appearance", "reduced-motion", [](const QVariant &value) { return value.toUInt() == 1; }},
    {"org.gnome.desktop.interface", "enable-animations", [](const QVariant &value) { return !value.toBool(); }},
    {"org.kde.kdeglobals.KDE", "AnimationDurationFactor", [](const QVariant &value) { return value.toDouble() == 0; }},
}};

QString nameOf(const QString &group, const QString &key)
{
    return group + u' ' + key;
}

/// The portal's older Read wraps the value in a second variant.
QVariant unwrapped(QVariant value)
{
    // Peels off every layer, so a variant holding a variant holding 1 comes out as plain 1, and a
    // value that is already plain passes through. The `reduces` functions convert numbers and
    // booleans, not wrappers.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

PortalMotion::PortalMotion(QDBusConnection bus, QObject *parent) : SystemMotion(parent), m_bus(std::move(bus))
{
    // Subscribing before the reads are sent means that a change made while they are in flight is
    // still noticed.
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    for (const MotionSetting &setting : motionSettings) {
        const QString group = QString::fromLatin1(setting.group);
        const QString key = QString::fromLatin1(setting.key);
        QDBusMessage read =
            QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        read << group << key;
        // The watcher is a child of this object, so a call still pending at destruction cannot
        // reach the lambda afterwards.
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
        ++m_unanswered;
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            --m_unanswered;
            // No portal, or a portal without this setting: nothing to follow.
            if (const QDBusPendingReply<QDBusVariant> reply = *call; reply.isValid())
                remember(group, key, reply.value().variant());
        });
    }
}

void PortalMotion::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    remember(group, key, value.variant());
}

void PortalMotion::remember(const QString &group, const QString &key, const QVariant &value)
{
    // The change signal covers other desktop settings too; those outside the table are dropped
    // here.
    const auto known = std::find_if(motionSettings.begin(), motionSettings.end(), [&](const MotionSetting &setting) {
        return group == QLatin1String(setting.group) && key == QLatin1String(setting.key);
    });
    if (known == motionSettings.end())
        return;
    m_settings.insert(nameOf(group, key), unwrapped(value));
    // Walks the table from the top and stops at the first stored setting. If "enable-animations"
    // is false, motion is reduced; if "reduced-motion" then arrives as 0, that row decides instead
    // and motion is no longer reduced.
    for (const MotionSetting &setting : motionSettings) {
        const auto found =
            m_settings.constFind(nameOf(QString::fromLatin1(setting.group), QString::fromLatin1(setting.key)));
        if (found != m_settings.constEnd()) {
            setReduced(setting.reduces(*found));
            return;
        }
    }
}

std::unique_ptr<SystemMotion> systemMotion()
{
    return std::make_unique<PortalMotion>();
}

} // namespace host
