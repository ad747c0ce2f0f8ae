// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/backdropblur.h"

#include <QPainter>
#include <QQuickItemGrabResult>
#include <QTimer>

#include <cmath>
#include <utility>

namespace controls {

namespace {

constexpr int shrink = 4;

/// One pass of a three-pixel box blur along rows (or columns), edges repeated.
void boxPass(QImage &image, bool alongRows)
{
    const int length = alongRows ? image.width() : image.height();
    const int lines = alongRows ? image.height() : image.width();
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int across = 0; across < lines; ++across) {
        const auto at = [&](int along) -> QRgb & {
            return alongRows ? reinterpret_cast<QRgb *>(image.scanLine(across))[along]
                             : reinterpret_cast<QRgb *>(image.scanLine(along))[across];
        };
        for (int along = 0; along < length; ++along)
            line[static_cast<size_t>(along)] = at(along);
        for (int along = 0; along < length; ++along) {
            const QRgb a = line[static_cast<size_t>(std::max(0, along - 1))];
            const QRgb b = line[static_cast<size_t>(along)];
            const QRgb c = line[static_cast<size_t>(std::min(length - 1, along + 1))];
            at(along) = qRgba((qRed(a) + qRed(b) + qRed(c)) / 3, (qGreen(a) + qGreen(b) + qGreen(c)) / 3,
                              (qBlue(a) + qBlue(b) + qBlue(c)) / 3, (qAlpha(a) + qAlpha(b) + qAlpha(c)) / 3);
        }
    }
}

} // namespace

BackdropBlur::BackdropBlur(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
    // Without a picture there is nothing to draw: a painted item with contents keeps a canvas the size of the
    // window (two, drawn by the software scene graph) even while it is hidden.
    setFlag(ItemHasContents, false);
}

BackdropBlur::~BackdropBlur()
{
    // A picture on its way outlives the backdrop until the scene graph's thread has finished it, and is then
    // deleted once its own signal has been delivered.
    if (m_grab)
        connect(m_grab.data(), &QQuickItemGrabResult::ready, m_grab.data(),
                [pending = m_grab]() mutable { QTimer::singleShot(0, [done = std::move(pending)] {}); });
}

void BackdropBlur::setSource(QQuickItem *source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
}

void BackdropBlur::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
}

void BackdropBlur::capture()
{
    m_wanted = true;
    // A picture on its way is left to finish, as the scene graph's thread may be taking it: one asked for
    // meanwhile is taken once it is ready.
    if (m_grab) {
        m_retake = true;
        return;
    }
    if (!m_source || !m_source->window())
        return;
    m_grab = m_source->grabToImage();
    if (!m_grab)
        return;
    connect(m_grab.data(), &QQuickItemGrabResult::ready, this, &BackdropBlur::takePicture);
}

void BackdropBlur::clear()
{
    m_wanted = false;
    m_retake = false;
    m_picture = QImage();
    setOpaquePainting(false);
    setFlag(ItemHasContents, false);
}

void BackdropBlur::takePicture()
{
    if (!m_grab || sender() != m_grab.data())
        return;
    const QImage image = m_grab->image();
    // Deleted once its own signal has been delivered.
    QTimer::singleShot(0, this, [done = std::exchange(m_grab, {})] {});
    if (std::exchange(m_retake, false)) {
        capture();
        return;
    }
    if (!m_wanted)
        return;
    m_picture = blurred(image, m_radius);
    // The picture covers everything behind it, so the scene graph need not draw what lies below.
    setOpaquePainting(!m_picture.isNull() && !m_picture.hasAlphaChannel());
    setFlag(ItemHasContents, !m_picture.isNull());
    update();
}

void BackdropBlur::paint(QPainter *painter)
{
    if (m_picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_picture);
}

QImage BackdropBlur::blurred(const QImage &image, qreal radius)
{
    if (image.isNull())
        return {};
    QImage small =
        image
            .scaled(std::max(1, image.width() / shrink), std::max(1, image.height() / shrink), Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation)
            .convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Each three-pixel pass adds a variance of 2/3 pixel²; enough passes reach the asked deviation at this size.
    const qreal deviation = radius / shrink;
    const int passes = std::max(1, static_cast<int>(std::lround(deviation * deviation * 1.5)));
    for (int pass = 0; pass < passes; ++pass) {
        boxPass(small, true);
        boxPass(small, false);
    }
    return small;
}

} // namespace controls
