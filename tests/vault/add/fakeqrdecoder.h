// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/qr/qrdecoder.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QSize>

#include <atomic>

namespace testsupport {

/// @brief A QR decoder that finds whatever the test says and remembers the size of every picture it was given.
/// It is called from worker threads, and can be held there to keep a decoding in flight.
class FakeQrDecoder final : public vault::QrDecoder
{
public:
    void answer(std::optional<QString> text)
    {
        const QMutexLocker lock(&m_mutex);
        m_answer = std::move(text);
    }

    /// @brief From now on every decoding waits, after it was counted, until `release`.
    void hold() { m_held = true; }
    void release() { m_gate.release(); }

    std::optional<QString> decode(const QImage &image) const override
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_sizes.append(image.size());
        }
        if (m_held)
            m_gate.acquire();
        const QMutexLocker lock(&m_mutex);
        return m_answer;
    }

    QList<QSize> sizes() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_sizes;
    }

    int calls() const { return int(sizes().size()); }

private:
    mutable QMutex m_mutex;
    std::optional<QString> m_answer;
    mutable QList<QSize> m_sizes;
    std::atomic<bool> m_held = false;
    mutable QSemaphore m_gate;
};

} // namespace testsupport
