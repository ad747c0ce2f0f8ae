// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/framesource.h"

#include <QCameraDevice>
#include <QCameraFormat>
#include <QObject>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>
#include <optional>

class QCamera;
class QMediaCaptureSession;

namespace host {

/// @brief The system camera through Qt Multimedia.
///
/// Frames arrive in a sink of its own and are passed on to the preview, so that scanning reads the same frame
/// the person sees, with or without a preview on screen.
class CameraFrameSource final : public QObject, public FrameSource
{
    Q_OBJECT

public:
    explicit CameraFrameSource(QObject *parent = nullptr);
    ~CameraFrameSource() override;

    [[nodiscard]] QCoro::Task<Outcome> open() override;
    [[nodiscard]] QCoro::Task<Outcome> play(QObject *preview) override;
    QImage currentFrame() const override;
    void stop() override;

    /// @brief The camera facing away from the person when there is one, else the system's default camera.
    static QCameraDevice preferredDevice(const QList<QCameraDevice> &devices, const QCameraDevice &systemDefault);
    /// @brief The format whose width is nearest to 1280 px; the device's own choice when it lists none.
    static QCameraFormat preferredFormat(const QList<QCameraFormat> &formats);
    /// @brief Qt 6.4 has no permission interface: a refusal reaches us only as the camera's error text.
    static Failure classify(const QString &errorText);

Q_SIGNALS:
    /// The pending `open` or `play` has its outcome: no failure when it succeeded.
    void settled(std::optional<host::FrameSource::Failure> failure);

private:
    void takeFrame(const QVideoFrame &frame);
    void settle(std::optional<Failure> failure);
    [[nodiscard]] QCoro::Task<Outcome> waitForOutcome();

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    QVideoSink m_sink;
    QPointer<QVideoSink> m_preview;
    QVideoFrame m_frame;
    std::optional<std::optional<Failure>> m_outcome;
    bool m_waiting = false;
    bool m_waitingForFrame = false;
};

} // namespace host
