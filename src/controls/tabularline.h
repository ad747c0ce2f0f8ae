// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

/// @brief One line of text whose digits all take the width of the widest one, as tabular figures do, so that a
/// code or a count keeps its width and its place when its digits change.
///
/// Qt has no switch for a font's tabular figures, so each character is drawn in a cell of its own: a digit
/// centred in the widest digit's width, anything else in its own advance, each followed by the spacing. The
/// whole line is one item drawn as one picture: a countdown ticking on every card then changes one small
/// picture per card, where a text item per character gave the scene graph ten nodes per card to walk on every
/// frame and remade them whenever the seconds lost a digit.
///
/// Made selectable, the characters can be picked out with the pointer, as in any text: a drag takes the cells it
/// covers the middle of, a double click takes them all, and the keyboard's copy asks for what is picked out
/// through copyRequested(), so that the caller chooses the clipboard.
class TabularLine : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Space after each character, as a font's letter spacing would add.
    Q_PROPERTY(qreal characterSpacing READ characterSpacing WRITE setCharacterSpacing NOTIFY characterSpacingChanged)
    Q_PROPERTY(bool selectable READ selectable WRITE setSelectable NOTIFY selectableChanged)
    /// What is drawn behind the characters picked out.
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY selectionColorChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)

public:
    explicit TabularLine(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    qreal characterSpacing() const { return m_characterSpacing; }
    bool selectable() const { return m_selectable; }
    QColor selectionColor() const { return m_selectionColor; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    QString selectedText() const { return m_text.mid(m_selectionStart, m_selectionEnd - m_selectionStart); }
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setColor(const QColor &color);
    void setCharacterSpacing(qreal spacing);
    void setSelectable(bool selectable);
    void setSelectionColor(const QColor &color);

    /// @brief Picks out the characters from `start` up to `end`, in either order, within the text.
    Q_INVOKABLE void select(int start, int end);
    /// @brief Picks out the characters whose cells' middles lie between `from` and `to`, positions along the line.
    Q_INVOKABLE void selectAcross(qreal from, qreal to);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void characterSpacingChanged();
    void selectableChanged();
    void selectionColorChanged();
    void selectionChanged();
    void copyRequested(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Cell
    {
        qreal left = 0;
        qreal width = 0;
    };

    /// A character laid out once: a countdown draws the same eleven characters, one second after another.
    struct Glyphs
    {
        QList<QGlyphRun> runs;
        qreal width = 0;
    };

    void layOut();
    /// The glyphs of @p character in @p font, laid out once for every line in that font: each card in view
    /// shows a countdown and a code in the same two fonts.
    static const Glyphs &glyphsOf(const QFont &font, QChar character);

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_selectionColor = Qt::transparent;
    qreal m_characterSpacing = 0;
    bool m_selectable = false;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    qreal m_pressedAt = 0;
    /// Where each character of the text is drawn.
    QList<Cell> m_cells;
};

} // namespace controls
