// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace vault {

/// @brief The wall clock and the delayed actions of the dashboard, behind one seam so that tests can stand at
/// any second of a minute and move time by hand.
class Timekeeper
{
public:
    virtual ~Timekeeper() = default;

    /// @brief Milliseconds since the Unix epoch.
    virtual qint64 now() const = 0;

    /// @brief Runs `action` once after `delay`, on the interface thread, unless `context` is gone by then.
    virtual void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) = 0;
};

/// @brief The real clock and Qt's timers.
class SystemTimekeeper final : public Timekeeper
{
public:
    qint64 now() const override;
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;

    /// @brief One shared instance for everything that needs no other clock.
    static SystemTimekeeper &instance();
};

} // namespace vault
