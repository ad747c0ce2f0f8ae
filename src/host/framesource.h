// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QImage>

#include <tl/expected.hpp>

class QObject;

namespace host {

/// @brief A live video source for scanning codes: the camera, or a stand-in in tests.
///
/// `open` and `play` are two waits of their own because the person may move on during either: the caller
/// checks after each whether it still wants the stream, and stops it at once when it does not.
class FrameSource
{
public:
    /// Why the stream did not come: the person or the system refused access, or anything else.
    enum class Failure { Refused, Unavailable };
    using Outcome = tl::expected<void, Failure>;

    virtual ~FrameSource() = default;

    /// @brief Asks for a video stream without audio, preferring the camera facing away from the person and a
    /// width of 1280 px. Finishes when the stream is granted, refused or fails.
    [[nodiscard]] virtual QCoro::Task<Outcome> open() = 0;

    /// @brief Shows the granted stream in `preview`, a `QVideoSink` (may be null), and finishes once its first frame
    /// is there. Named as a plain object, so that only the camera's own code links Qt Multimedia.
    [[nodiscard]] virtual QCoro::Task<Outcome> play(QObject *preview) = 0;

    /// @brief The frame shown now; a null image while there is none.
    virtual QImage currentFrame() const = 0;

    /// @brief Ends the stream, forgets it and empties the preview. A wait still running ends as unavailable.
    virtual void stop() = 0;
};

} // namespace host
