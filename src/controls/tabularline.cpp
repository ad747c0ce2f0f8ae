// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/tabularline.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace controls {

namespace {

bool isDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

/// Lays `character` out as a text item would: unhinted advances, as Qt Quick lays out the text it draws itself.
void layOutCharacter(QTextLayout &layout, QChar character, const QFont &font)
{
    layout.setText(QString(character));
    layout.setFont(font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

/// What the lines in one font share: the widest digit's width, the height of a text item's line, and each
/// character's advance, worked out once for all of them.
struct FaceMetrics
{
    qreal digitWidth = 0;
    qreal lineHeight = 0;
    QHash<QChar, qreal> advances;
};

FaceMetrics &faceMetrics(const QFont &font)
{
    // Kept for each thread, as Qt keeps its fonts: lines are laid out on the interface's thread and drawn on
    // the scene graph's, which may be one per window.
    thread_local QHash<QFont, FaceMetrics> faces;
    auto found = faces.find(font);
    if (found == faces.end()) {
        const QFontMetricsF metrics(font);
        FaceMetrics face;
        for (char digit = '0'; digit <= '9'; ++digit)
            face.digitWidth = std::max(face.digitWidth, metrics.horizontalAdvance(QLatin1Char(digit)));
        face.digitWidth = std::ceil(face.digitWidth);
        QTextLayout line;
        layOutCharacter(line, QLatin1Char('0'), font);
        face.lineHeight = line.lineAt(0).height();
        found = faces.insert(font, face);
    }
    return *found;
}

qreal advanceOf(FaceMetrics &face, const QFont &font, QChar character)
{
    auto found = face.advances.find(character);
    if (found == face.advances.end())
        found = face.advances.insert(character, QFontMetricsF(font).horizontalAdvance(character));
    return *found;
}

} // namespace

TabularLine::TabularLine(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    layOut();
}

void TabularLine::setText(const QString &text)
{
    if (m_text == text)
        return;
    const bool sameCells = text.size() == m_text.size() &&
                           std::equal(text.begin(), text.end(), m_text.begin(),
                                      [](QChar a, QChar b) { return a == b || (isDigit(a) && isDigit(b)); });
    m_text = text;
    // A new text is another text: what was picked out of the old one means nothing in it.
    select(0, 0);
    Q_EMIT textChanged();
    // New digits in the same places take the same cells: only the picture changes.
    if (!sameCells)
        layOut();
    update();
}

void TabularLine::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    layOut();
    update();
}

void TabularLine::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void TabularLine::setCharacterSpacing(qreal spacing)
{
    if (m_characterSpacing == spacing)
        return;
    m_characterSpacing = spacing;
    Q_EMIT characterSpacingChanged();
    layOut();
    update();
}

void TabularLine::setSelectable(bool selectable)
{
    if (m_selectable == selectable)
        return;
    m_selectable = selectable;
    setAcceptedMouseButtons(selectable ? Qt::LeftButton : Qt::NoButton);
    if (selectable)
        setCursor(QCursor(Qt::IBeamCursor));
    else
        unsetCursor();
    Q_EMIT selectableChanged();
}

void TabularLine::setSelectionColor(const QColor &color)
{
    if (m_selectionColor == color)
        return;
    m_selectionColor = color;
    Q_EMIT selectionColorChanged();
    if (m_selectionStart < m_selectionEnd)
        update();
}

void TabularLine::select(int start, int end)
{
    const int length = int(m_text.size());
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    if (from == m_selectionStart && to == m_selectionEnd)
        return;
    m_selectionStart = from;
    m_selectionEnd = to;
    Q_EMIT selectionChanged();
    update();
}

void TabularLine::selectAcross(qreal from, qreal to)
{
    const qreal left = std::min(from, to);
    const qreal right = std::max(from, to);
    int start = -1;
    int end = -1;
    for (int at = 0; at < m_cells.size(); ++at) {
        const qreal middle = m_cells[at].left + m_cells[at].width / 2;
        if (middle >= left && middle <= right) {
            start = start < 0 ? at : start;
            end = at + 1;
        }
    }
    select(std::max(start, 0), std::max(end, 0));
}

void TabularLine::layOut()
{
    FaceMetrics &face = faceMetrics(m_font);
    m_cells.clear();
    qreal left = 0;
    for (QChar character : std::as_const(m_text)) {
        const qreal cell =
            (isDigit(character) ? face.digitWidth : advanceOf(face, m_font, character)) + m_characterSpacing;
        m_cells.append({left, cell});
        left += cell;
    }
    // As high as a text item's line in this font.
    setImplicitSize(left, face.lineHeight);
}

const TabularLine::Glyphs &TabularLine::glyphsOf(const QFont &font, QChar character)
{
    thread_local QHash<QFont, QHash<QChar, Glyphs>> laidOut;
    QHash<QChar, Glyphs> &glyphs = laidOut[font];
    auto found = glyphs.find(character);
    if (found == glyphs.end()) {
        QTextLayout layout;
        layOutCharacter(layout, character, font);
        const QTextLine line = layout.lineAt(0);
        found = glyphs.insert(character, {line.glyphRuns(), line.naturalTextWidth()});
    }
    return *found;
}

void TabularLine::paint(QPainter *painter)
{
    for (int at = m_selectionStart; at < m_selectionEnd && at < m_cells.size(); ++at)
        painter->fillRect(QRectF(m_cells[at].left, 0, m_cells[at].width, height()), m_selectionColor);
    painter->setPen(m_color);
    for (qsizetype at = 0; at < m_text.size() && at < m_cells.size(); ++at) {
        const QChar character = m_text[at];
        const Cell &cell = m_cells[at];
        const Glyphs &glyphs = glyphsOf(m_font, character);
        // A digit sits in the middle of its cell, anything else at its start.
        const qreal x = isDigit(character) ? cell.left + (cell.width - glyphs.width) / 2 : cell.left;
        for (const QGlyphRun &run : glyphs.runs)
            painter->drawGlyphRun(QPointF(x, 0), run);
    }
}

void TabularLine::mousePressEvent(QMouseEvent *event)
{
    forceActiveFocus(Qt::MouseFocusReason);
    m_pressedAt = event->position().x();
    select(0, 0);
}

void TabularLine::mouseMoveEvent(QMouseEvent *event)
{
    selectAcross(m_pressedAt, event->position().x());
}

void TabularLine::mouseDoubleClickEvent(QMouseEvent *)
{
    select(0, int(m_text.size()));
}

void TabularLine::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        select(0, int(m_text.size()));
    } else if (event->matches(QKeySequence::Copy) && m_selectionStart < m_selectionEnd) {
        Q_EMIT copyRequested(selectedText());
    } else {
        event->ignore();
    }
}

void TabularLine::focusOutEvent(QFocusEvent *event)
{
    select(0, 0);
    QQuickPaintedItem::focusOutEvent(event);
}

} // namespace controls
