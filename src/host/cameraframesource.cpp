// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/cameraframesource.h"

#include <QCamera>
#include <QCoroSignal>
#include <QMediaCaptureSession>
#include <QMediaDevices>

#include <algorithm>
#include <cstdlib>

namespace host {

namespace {

// Runs the system camera and turns its signals into outcomes a coroutine can await. Opening waits
// until the camera is active or reports an error; playing waits for the first valid frame. Both
// use the same pending state, closed by settle, so they belong one after the other, not side by
// side. Frames reach takeFrame, which keeps the latest for scanning and hands it to the preview.
// Stopping releases the camera and fails a wait still pending.
constexpr int preferredWidth = 1280;

} // namespace

CameraFrameSource::CameraFrameSource(QObject *parent) : QObject(parent)
{
    // The sink may report frames from the capture thread; the connection brings them to this one.
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &CameraFrameSource::takeFrame);
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

QCoro::Task<FrameSource::Outcome> CameraFrameSource::open()
{
    // Opening again starts afresh: the old camera is released and a pending wait fails before the
    // state below is set for the new one.
    stop();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty())
        co_return tl::unexpected(Failure::Unavailable);

    const QCameraDevice device = preferredDevice(devices, QMediaDevices::defaultVideoInput());
    m_camera = std::make_unique<QCamera>(device);
    if (const QCameraFormat format = preferredFormat(device.videoFormats()); !format.isNull())
        m_camera->setCameraFormat(format);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(&m_sink);
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            settle(std::nullopt);
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &text) { settle(classify(text)); });

    m_waiting = true;
    m_outcome.reset();
    m_camera->start();
    // Covers a camera that is active as soon as it starts; if activeChanged has already settled
    // the call, this does nothing.
    if (m_camera->isActive())
        settle(std::nullopt);
    co_return co_await waitForOutcome();
}

QCoro::Task<FrameSource::Outcome> CameraFrameSource::play(QObject *preview)
{
    if (!m_camera)
        co_return tl::unexpected(Failure::Unavailable);
    m_preview = qobject_cast<QVideoSink *>(preview);
    // A valid frame that came before this call is enough, so there is nothing to wait for.
    if (m_frame.isValid()) {
        if (m_preview)
            m_preview->setVideoFrame(m_frame);
        co_return Outcome{};
    }
    m_waiting = true;
    m_waitingForFrame = true;
    m_outcome.reset();
    co_return co_await waitForOutcome();
}

QCoro::Task<FrameSource::Outcome> CameraFrameSource::waitForOutcome()
{
    // The camera may have answered before anybody waited.
    std::optional<Failure> failure;
    // The optional has two levels: an empty m_outcome means no answer yet, one holding an empty
    // value means success.
    if (m_outcome)
        failure = *m_outcome;
    else
        failure = co_await qCoro(this, &CameraFrameSource::settled);
    if (failure)
        co_return tl::unexpected(*failure);
    co_return Outcome{};
}

QImage CameraFrameSource::currentFrame() const
{
    return m_frame.isValid() ? m_frame.toImage() : QImage();
}

void CameraFrameSource::stop()
{
    if (m_camera) {
        // Disconnected first, so that an error raised while stopping cannot settle the pending
        // call.
        m_camera->disconnect(this);
        m_camera->stop();
    }
    m_session.reset();
    m_camera.reset();
    m_frame = {};
    if (m_preview)
        m_preview->setVideoFrame({});
    m_preview = nullptr;
    m_waitingForFrame = false;
    settle(Failure::Unavailable);
}

QCameraDevice CameraFrameSource::preferredDevice(const QList<QCameraDevice> &devices,
                                                 const QCameraDevice &systemDefault)
{
    const auto facingAway = std::find_if(devices.begin(), devices.end(), [](const QCameraDevice &device) {
        return device.position() == QCameraDevice::BackFace;
    });
    if (facingAway != devices.end())
        return *facingAway;
    if (!systemDefault.isNull() && devices.contains(systemDefault))
        return systemDefault;
    return devices.isEmpty() ? QCameraDevice() : devices.first();
}

QCameraFormat CameraFrameSource::preferredFormat(const QList<QCameraFormat> &formats)
{
    const auto nearest = std::min_element(formats.begin(), formats.end(), [](const auto &a, const auto &b) {
        const int distanceA = std::abs(a.resolution().width() - preferredWidth);
        const int distanceB = std::abs(b.resolution().width() - preferredWidth);
        if (distanceA != distanceB)
            return distanceA < distanceB;
        // Widths 640 and 1920 are both 640 away from 1280, so the higher frame rate breaks the
        // tie.
        return a.maxFrameRate() > b.maxFrameRate();
    });
    return nearest == formats.end() ? QCameraFormat() : *nearest;
}

FrameSource::Failure CameraFrameSource::classify(const QString &errorText)
{
    // Matched anywhere in the text, in upper or lower case: "Permission denied" is Refused, while
    // text with none of these words is Unavailable.
    static const QStringList refusals{QStringLiteral("not granted"), QStringLiteral("denied"),
                                      QStringLiteral("permission"), QStringLiteral("not authorized")};
    const bool refused = std::any_of(refusals.begin(), refusals.end(), [&](const QString &word) {
        return errorText.contains(word, Qt::CaseInsensitive);
    });
    return refused ? Failure::Refused : Failure::Unavailable;
}

void CameraFrameSource::takeFrame(const QVideoFrame &frame)
{
    // A frame queued from the capture thread can arrive after stop; keeping it would leave a
    // picture from a closed camera.
    if (!m_camera)
        return;
    m_frame = frame;
    if (m_preview)
        m_preview->setVideoFrame(frame);
    if (m_waitingForFrame && frame.isValid()) {
        m_waitingForFrame = false;
        settle(std::nullopt);
    }
}

void CameraFrameSource::settle(std::optional<Failure> failure)
{
    // The first answer wins: a later signal finds nobody waiting and leaves the stored outcome as
    // it is.
    if (!m_waiting)
        return;
    m_waiting = false;
    m_outcome = failure;
    Q_EMIT settled(failure);
}

} // namespace host
