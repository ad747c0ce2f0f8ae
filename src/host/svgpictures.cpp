// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/svgpictures.h"

#include <QBuffer>
#include <QImageReader>

namespace host {

SvgPictures::SvgPictures() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SvgPictures::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QByteArray svg = QByteArray::fromBase64(id.toLatin1());
    QBuffer data(&svg);
    data.open(QIODevice::ReadOnly);
    QImageReader reader(&data, "svg");
    reader.setAutoDetectImageFormat(false);
    if (requestedSize.isValid())
        reader.setScaledSize(requestedSize);
    // The reader paints the picture, and the painter's raster engine would stay with it for as long as the
    // picture is cached; a copy holds the pixels alone.
    const QImage picture = reader.read().copy();
    if (size)
        *size = picture.size();
    return picture;
}

} // namespace host
