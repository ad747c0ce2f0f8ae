// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace host {

/// @brief Whether the person has asked their desktop for less motion: read when the client starts and followed
/// when the desktop says it changed. Each platform has its reader; `systemMotion()` makes this one's.
class SystemMotion : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// @brief Empty until the desktop has answered, and on a desktop that has no such setting.
    std::optional<bool> reduced() const { return m_reduced; }

Q_SIGNALS:
    void reducedChanged(bool reduced);

protected:
    void setReduced(bool reduced);

private:
    std::optional<bool> m_reduced;
};

/// @brief The reader of the platform the client was built for: the desktop portal's settings on Linux and
/// the BSDs (GNOME's and KDE's animation settings), the client-area animation setting on Windows, the
/// reduce-motion setting on macOS.
std::unique_ptr<SystemMotion> systemMotion();

/// @brief What the client shows: ORVANE_REDUCED_MOTION=1 or 0 when set, whatever the desktop says;
/// otherwise the desktop's setting, followed as it changes, and full motion until it answers.
void followMotionPreference(SystemMotion &system, const std::function<void(bool)> &apply);

} // namespace host
