// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/dashboard/toast.h"

using namespace std::chrono_literals;

namespace vault {

namespace {

constexpr auto toastDuration = 3500ms;

} // namespace

Toast::Toast(Timekeeper &timekeeper, QObject *parent) : QObject(parent), m_timekeeper(timekeeper) {}

void Toast::show(const QString &text)
{
    // The same text again neither restarts nor extends the toast.
    if (m_text == text)
        return;
    m_text = text;
    const int generation = ++m_generation;
    Q_EMIT textChanged();
    if (text.isEmpty())
        return;
    m_timekeeper.after(toastDuration, this, [this, generation] {
        if (generation != m_generation)
            return;
        m_text.clear();
        Q_EMIT textChanged();
    });
}

} // namespace vault
