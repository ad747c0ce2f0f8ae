// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/builtinicon.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace host {

namespace {

/// The drawn size that serves `wanted`: the smallest that covers it, or the largest there is.
int drawnSizeFor(const QSize &wanted)
{
    const int side = qMax(wanted.width(), wanted.height());
    for (int size : BuiltInIcon::sizes) {
        if (size >= side)
            return size;
    }
    return BuiltInIcon::sizes.last();
}

} // namespace

const QList<int> BuiltInIcon::sizes{16, 24, 32, 48, 64, 128, 256};

void BuiltInIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize BuiltInIcon::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Never drawn larger than the largest picture, as Qt's own icons of pictures are not.
    const int drawn = drawnSizeFor(size);
    return QSize(drawn, drawn).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(drawn, drawn));
}

QPixmap BuiltInIcon::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // Read by Qt's own PNG reader: a reader left to find the format, even one told the file is a PNG, first
    // loads every image format plugin there is to ask each whether it reads PNG.
    QImageReader reader(QStringLiteral(":/icons/orvane-%1.png").arg(drawnSizeFor(size)), "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap picture = QPixmap::fromImage(reader.read());
    const QSize shown = actualSize(size, mode, state);
    if (picture.size() != shown)
        picture = picture.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

QList<QSize> BuiltInIcon::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> all;
    for (int size : sizes)
        all.append(QSize(size, size));
    return all;
}

QIconEngine *BuiltInIcon::clone() const
{
    return new BuiltInIcon;
}

QString BuiltInIcon::key() const
{
    return QStringLiteral("OrvaneBuiltInIcon");
}

} // namespace host
