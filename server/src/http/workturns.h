// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace vaultserver {

/// @brief Lets a few requests do their work at once and queues the rest in arrival order. Every keep-alive
/// connection has a thread of its own; with dozens of them computing side by side on a few cores, each
/// request took as long as all of them together and the unlucky ones far longer. Taking turns keeps the
/// cores as busy and makes the wait the same for everyone.
class WorkTurns
{
public:
    /// @brief One request's turn, from construction until destruction.
    class Turn
    {
    public:
        explicit Turn(WorkTurns &turns);
        ~Turn();
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;

    private:
        WorkTurns &m_turns;
    };

    explicit WorkTurns(std::size_t atOnce);

    /// @brief How many requests wait for a turn now.
    std::size_t waiting() const;

private:
    // A waiting request, woken when a finished one hands its turn over.
    struct Waiter
    {
        std::condition_variable wake;
        bool admitted = false;
    };

    void begin();
    void end();

    mutable std::mutex m_mutex;
    std::size_t m_free;
    std::deque<Waiter *> m_waiting;
};

} // namespace vaultserver
