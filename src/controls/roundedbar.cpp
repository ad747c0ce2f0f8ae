// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/roundedbar.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGNinePatchNode>
#include <QtMath>

namespace controls {

// Paints the bar as one nine-patch node and rebuilds its texture only when needed. The setters
// store the new value, set m_pictureCorner to -1 and ask for an update. updatePaintNode() then
// compares that field with the corner the present size allows, and calls picture() when they
// differ. A new size with the same corner only moves the node's bounds.
RoundedBar::RoundedBar(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

void RoundedBar::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    // The colour is baked into the texture, so the held picture is stale even if its corner stays
    // the same.
    m_pictureCorner = -1;
    update();
    Q_EMIT colorChanged();
}

void RoundedBar::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    m_pictureCorner = -1;
    update();
    Q_EMIT radiusChanged();
}

QImage RoundedBar::picture(const QColor &color, int corner)
{
    // A corner of 4 gives a side of 9: 4 pixels, one to stretch, 4 pixels.
    const int side = 2 * corner + 1;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), color);
    if (corner > 0) {
        // One circle whose quarters are the four corners, as the software scene graph draws it.
        QImage circle(2 * corner, 2 * corner, QImage::Format_ARGB32_Premultiplied);
        circle.fill(Qt::transparent);
        QPainter circlePainter(&circle);
        circlePainter.setRenderHint(QPainter::Antialiasing);
        circlePainter.setCompositionMode(QPainter::CompositionMode_Source);
        circlePainter.setPen(Qt::NoPen);
        circlePainter.setBrush(color);
        circlePainter.drawRoundedRect(QRectF(0, 0, 2 * corner, 2 * corner), corner, corner);
        circlePainter.end();
        // Source mode replaces the fill, so the circle's transparent pixels cut the corners out.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const int x : {0, corner}) {
            for (const int y : {0, corner}) {
                // The far quarters skip the middle pixel: with a corner of 4 they land at 5.
                const QPoint to(x == 0 ? 0 : corner + 1, y == 0 ? 0 : corner + 1);
                painter.drawImage(to, circle, QRect(x, y, corner, corner));
            }
        }
    }
    return picture;
}

QSGNode *RoundedBar::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QRect bounds = QRectF(0, 0, width(), height()).toAlignedRect();
    if (bounds.isEmpty() || m_color.alpha() == 0) {
        // Returning nullptr leaves the item without a node, so the old one is deleted here.
        delete old;
        m_pictureCorner = -1;
        return nullptr;
    }
    auto *node = static_cast<QSGNinePatchNode *>(old);
    if (!node) {
        node = window()->createNinePatchNode();
        m_pictureCorner = -1;
    }
    // A bar of 100 by 6 with radius 4 gets a corner of 3.
    const int corner = qFloor(qMin(qMin(bounds.width(), bounds.height()) * 0.5, m_radius));
    if (corner != m_pictureCorner) {
        node->setTexture(window()->createTextureFromImage(picture(m_color, corner)));
        node->setPadding(corner, corner, corner, corner);
        m_pictureCorner = corner;
    }
    node->setBounds(bounds);
    node->setDevicePixelRatio(1);
    node->update();
    return node;
}

} // namespace controls
