// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/framesource.h"

#include <QCoroSignal>
#include <QObject>

#include <optional>

namespace testsupport {

/// @brief A camera that the test drives: it grants or refuses, can hold its answer back like a permission
/// prompt, and shows whatever frame the test gives it. Like a real permission prompt, a request already made
/// is not taken back by `stop`; it still answers later.
class FakeFrameSource final : public host::FrameSource
{
public:
    /// How `open` ends; nothing means granted.
    std::optional<Failure> openFailure;
    std::optional<Failure> playFailure;
    /// While set, `open` waits for `releaseOpen`.
    bool holdOpen = false;
    QImage frame;
    int opens = 0;
    int stops = 0;
    bool streaming = false;

    QCoro::Task<Outcome> open() override
    {
        ++opens;
        if (holdOpen)
            co_await qCoro(&m_gate, &QObject::objectNameChanged);
        if (openFailure)
            co_return tl::unexpected(*openFailure);
        streaming = true;
        co_return Outcome{};
    }

    QCoro::Task<Outcome> play(QObject *) override
    {
        if (playFailure)
            co_return tl::unexpected(*playFailure);
        co_return Outcome{};
    }

    QImage currentFrame() const override { return streaming ? frame : QImage(); }

    void stop() override
    {
        ++stops;
        streaming = false;
    }

    /// @brief Lets a held `open` answer now.
    void releaseOpen() { m_gate.setObjectName(m_gate.objectName() + QLatin1Char('+')); }

private:
    QObject m_gate;
};

} // namespace testsupport
