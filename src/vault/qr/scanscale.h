// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace vault {

/// @brief The sizes at which pictures are decoded: small enough to decode quickly, never scaled up.
class ScanScale
{
public:
    static constexpr int maxFrameWidth = 1280;
    static constexpr int maxImageSide = 2200;

    /// @brief A camera frame at most 1280 px wide, each side rounded to the nearest pixel.
    static QSize cameraFrame(QSize frame);
    /// @brief An imported image at most 2200 px on its longer side, each side rounded and at least 1 px.
    static QSize importedImage(QSize image);
};

} // namespace vault
