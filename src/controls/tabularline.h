// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

/// @brief One line of text whose digits all take the width of the widest one, as tabular figures do, so that a
/// code or a count keeps its width and its place when its digits change.
///
/// Qt has no switch for a font's tabular figures, so each character is drawn in a cell of its own: a digit
/// centred in the widest digit's width, anything else in its own advance, each followed by the spacing. The
/// whole line is one item drawn as one picture: a countdown ticking on every card then changes one small
/// picture per card, instead of a text item per character that the scene graph walks on every frame.
class TabularLine : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Space after each character, as a font's letter spacing would add.
    Q_PROPERTY(qreal characterSpacing READ characterSpacing WRITE setCharacterSpacing NOTIFY characterSpacingChanged)

public:
    explicit TabularLine(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    qreal characterSpacing() const { return m_characterSpacing; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setColor(const QColor &color);
    void setCharacterSpacing(qreal spacing);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void characterSpacingChanged();

private:
    struct Cell
    {
        qreal left = 0;
        qreal width = 0;
    };

    void layOut();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    qreal m_characterSpacing = 0;
    qreal m_digitWidth = 0;
    qreal m_ascent = 0;
    QList<Cell> m_cells;
};

} // namespace controls
