// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/workturns.h"

namespace vaultserver {

WorkTurns::WorkTurns(std::size_t atOnce) : m_free(atOnce) {}

std::size_t WorkTurns::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

WorkTurns::Turn::Turn(WorkTurns &turns) : m_turns(turns)
{
    m_turns.begin();
}

WorkTurns::Turn::~Turn()
{
    m_turns.end();
}

void WorkTurns::begin()
{
    std::unique_lock lock(m_mutex);
    if (m_free > 0 && m_waiting.empty()) {
        --m_free;
        return;
    }
    Waiter self;
    m_waiting.push_back(&self);
    self.wake.wait(lock, [&self] { return self.admitted; });
}

void WorkTurns::end()
{
    const std::lock_guard lock(m_mutex);
    if (m_waiting.empty()) {
        ++m_free;
        return;
    }
    // The turn passes straight to the longest waiter, so a newcomer cannot take it first.
    Waiter *next = m_waiting.front();
    m_waiting.pop_front();
    next->admitted = true;
    next->wake.notify_one();
}

} // namespace vaultserver
