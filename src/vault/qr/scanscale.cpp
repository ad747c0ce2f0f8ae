// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/qr/scanscale.h"

#include <algorithm>
#include <cmath>

namespace vault {

namespace {

// Shrinks both sides by one common factor, capped at 1, so proportions hold up to rounding and
// small pictures keep their size.
int scaled(int side, double scale, int atLeast)
{
    return std::max(atLeast, static_cast<int>(std::lround(side * scale)));
}

} // namespace

QSize ScanScale::cameraFrame(QSize frame)
{
    if (frame.width() <= 0)
        return {};
    // 1920 × 1080 gives 2/3, so 1280 × 720.
    const double scale = std::min(1.0, double(maxFrameWidth) / frame.width());
    return {scaled(frame.width(), scale, 0), scaled(frame.height(), scale, 0)};
}

QSize ScanScale::importedImage(QSize image)
{
    const int longer = std::max(image.width(), image.height());
    if (longer <= 0)
        return {};
    const double scale = std::min(1.0, double(maxImageSide) / longer);
    // The floor of 1 keeps thin images from vanishing: 10000 × 2 scales by 0.22, and 0.44 would
    // round to 0.
    return {scaled(image.width(), scale, 1), scaled(image.height(), scale, 1)};
}

} // namespace vault
