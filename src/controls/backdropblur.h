// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItemGrabResult;

namespace controls {

/// @brief A blurred picture of another item, taken on request: what lies behind a dialog.
///
/// The picture is taken once and blurred on the CPU at a quarter of its size, so it costs nothing per frame
/// and needs no shaders, which the software scene graph does not run.
class BackdropBlur : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /// What to picture.
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
    /// The blur's standard deviation in pixels of the full-size picture.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit BackdropBlur(QQuickItem *parent = nullptr);
    ~BackdropBlur() override;

    QQuickItem *source() const { return m_source; }
    qreal radius() const { return m_radius; }
    void setSource(QQuickItem *source);
    void setRadius(qreal radius);

    /// @brief Takes a new picture of the source; it shows once it is ready (after the one being taken, if one is).
    Q_INVOKABLE void capture();
    /// @brief Forgets the picture.
    Q_INVOKABLE void clear();

    void paint(QPainter *painter) override;

    /// @brief `image` blurred by about `radius` pixels, at a quarter of its size.
    static QImage blurred(const QImage &image, qreal radius);

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();

private:
    void takePicture();

    QPointer<QQuickItem> m_source;
    qreal m_radius = 5;
    /// The picture being taken, if one is.
    QSharedPointer<QQuickItemGrabResult> m_grab;
    /// Whether a picture should show: capture() asked for one and clear() has not forgotten it since.
    bool m_wanted = false;
    /// Whether capture() was called again while a picture was being taken.
    bool m_retake = false;
    QImage m_picture;
};

} // namespace controls
