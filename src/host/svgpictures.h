// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickImageProvider>

namespace host {

/// @brief Draws the small SVG pictures of the interface (line icons, service emblems) named by their own text.
///
/// An Image source "image://svg/<base64 of the SVG>" is read by Qt's SVG reader alone. Left to find the format
/// itself, as for a data URL, the reader would first load and ask every installed picture format plugin, each
/// with its libraries, whether the data is theirs.
class SvgPictures final : public QQuickImageProvider
{
public:
    /// @brief The name the pictures are provided under, the host of their URLs.
    static constexpr auto name = "svg";

    SvgPictures();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace host
