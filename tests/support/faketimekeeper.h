// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/rules/timekeeper.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace testsupport {

/// @brief A clock that stands still until the test moves it; delayed actions run when it passes their time.
class FakeTimekeeper final : public vault::Timekeeper
{
public:
    explicit FakeTimekeeper(qint64 start) : m_now(start) {}

    qint64 now() const override { return m_now; }

    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override
    {
        m_pending.push_back({m_now + delay.count() + m_lateness, m_sequence++, context, std::move(action)});
    }

    /// @brief Every action asked for from now on runs this much after its time, as on a busy event loop.
    void setLateness(qint64 milliseconds) { m_lateness = milliseconds; }

    /// @brief Moves the clock on, running every action that falls due on the way at its own time.
    void advance(qint64 milliseconds)
    {
        const qint64 until = m_now + milliseconds;
        for (;;) {
            const auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const auto &a, const auto &b) {
                return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
            });
            if (next == m_pending.end() || next->due > until)
                break;
            Pending due = std::move(*next);
            m_pending.erase(next);
            m_now = std::max(m_now, due.due);
            if (due.context)
                due.action();
        }
        m_now = until;
    }

    /// @brief How many delayed actions wait for the clock (of objects still there).
    int waiting() const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(), [](const Pending &p) { return p.context; }));
    }

    /// @brief Moves the clock without running anything, as when the event loop was held up.
    void jump(qint64 milliseconds) { m_now += milliseconds; }

private:
    struct Pending
    {
        qint64 due;
        int sequence;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    qint64 m_now;
    qint64 m_lateness = 0;
    int m_sequence = 0;
    std::vector<Pending> m_pending;
};

} // namespace testsupport
