// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

/// @brief A filled bar with rounded corners that looks as a Rectangle of the same colour and radius does, made
/// for a bar whose length changes many times a second (a countdown).
///
/// The software scene graph paints a rounded Rectangle's corners anew with a QPainter whenever the Rectangle
/// changes at all, its width included. This bar paints its corners once into a small picture, corners and
/// edges around one middle pixel, and lets the scene graph stretch the middle: a new length is then a new
/// rectangle for the same picture. The picture is made again only when the colour or the radius changes, or
/// when the bar is so short that its corners must shrink.
class RoundedBar : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// The corners' radius; as a Rectangle's, at most half the bar's height or length.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit RoundedBar(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    qreal radius() const { return m_radius; }
    void setColor(const QColor &color);
    void setRadius(qreal radius);

    /// The picture stretched into a bar with corners of @p corner pixels: a side of 2 × corner + 1, the colour
    /// throughout but for the corners, which are drawn as the software scene graph draws a rounded
    /// Rectangle's.
    static QImage picture(const QColor &color, int corner);

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    QColor m_color{Qt::white};
    qreal m_radius = 0;
    /// The corner of the picture the node holds, or -1 when it needs a new one.
    int m_pictureCorner = -1;
};

} // namespace controls
