// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/typescale.h"

namespace style {

QFont typeFace(const QString &family, int pixelSize, int weight, qreal letterSpacing)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Qt's weights follow the OpenType 1–1000 scale, so in-between weights such as 550 pass through unchanged
    // and the font matcher picks the nearest real face.
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QFont TypeScale::capitals(QFont font)
{
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

} // namespace style
