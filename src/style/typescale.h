// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief The two embedded families: the text face for running text, labels, buttons and fields, the display
/// face for the wordmark, titles, codes and figures.
inline const QString textFace = QStringLiteral("DM Sans");
inline const QString displayFace = QStringLiteral("Manrope");

/// @brief A font of `family` at a pixel size and a weight on the 1–1000 scale, with letter spacing in pixels.
QFont typeFace(const QString &family, int pixelSize, int weight, qreal letterSpacing = 0);

/// @brief The type scale: one font per role, so a view sets `font: Theme.type.pageTitle` and nothing else.
///
/// Where a role allows a range (running text 11 to 12 px, captions 8 to 9 px, chips 7 to 8 px) the scale
/// keeps the larger size for legibility on the desktop.
struct TypeScale
{
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    Q_PROPERTY(QFont body MEMBER body CONSTANT)
    Q_PROPERTY(QFont runningText MEMBER runningText CONSTANT)
    Q_PROPERTY(qreal runningTextLineHeight MEMBER runningTextLineHeight CONSTANT)
    Q_PROPERTY(QFont caption MEMBER caption CONSTANT)
    Q_PROPERTY(QFont chip MEMBER chip CONSTANT)
    Q_PROPERTY(QFont button MEMBER button CONSTANT)
    Q_PROPERTY(QFont cardTitle MEMBER cardTitle CONSTANT)
    Q_PROPERTY(QFont wordmark MEMBER wordmark CONSTANT)
    Q_PROPERTY(QFont pageTitle MEMBER pageTitle CONSTANT)
    Q_PROPERTY(QFont greeting MEMBER greeting CONSTANT)
    Q_PROPERTY(QFont railHeading MEMBER railHeading CONSTANT)
    Q_PROPERTY(QFont statFigure MEMBER statFigure CONSTANT)
    Q_PROPERTY(QFont statusFigure MEMBER statusFigure CONSTANT)
    Q_PROPERTY(QFont dialogTitle MEMBER dialogTitle CONSTANT)
    Q_PROPERTY(QFont oneTimeCode MEMBER oneTimeCode CONSTANT)
    Q_PROPERTY(qreal oneTimeCodeLineHeight MEMBER oneTimeCodeLineHeight CONSTANT)

public:
    QFont body = typeFace(textFace, 14, 400);
    QFont runningText = typeFace(textFace, 12, 400);
    qreal runningTextLineHeight = 1.7;
    QFont caption = capitals(typeFace(textFace, 9, 600, 1.5));
    QFont chip = typeFace(textFace, 8, 500);
    QFont button = typeFace(textFace, 11, 550);
    QFont cardTitle = typeFace(textFace, 13, 600);
    QFont wordmark = typeFace(displayFace, 31, 800);
    QFont pageTitle = typeFace(displayFace, 25, 750, -0.8);
    QFont greeting = typeFace(displayFace, 20, 600, -0.6);
    QFont railHeading = typeFace(displayFace, 19, 700);
    QFont statFigure = typeFace(displayFace, 27, 700);
    QFont statusFigure = typeFace(displayFace, 20, 700);
    QFont dialogTitle = typeFace(displayFace, 23, 700);
    QFont oneTimeCode = typeFace(displayFace, 29, 650, 3);
    qreal oneTimeCodeLineHeight = 1.2;

private:
    static QFont capitals(QFont font);
};

} // namespace style
