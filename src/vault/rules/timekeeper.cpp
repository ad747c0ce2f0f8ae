// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/timekeeper.h"

#include <QDateTime>
#include <QTimer>

namespace vault {

// Reads the system clock and starts one-shot Qt timers, through an object without state of its
// own.
qint64 SystemTimekeeper::now() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemTimekeeper::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(delay, context, std::move(action));
}

SystemTimekeeper &SystemTimekeeper::instance()
{
    // Built on the first call, and only once even if several threads make it together.
    static SystemTimekeeper timekeeper;
    return timekeeper;
}

} // namespace vault
