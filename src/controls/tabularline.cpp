// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabularline.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

bool isDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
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

void TabularLine::layOut()
{
    const QFontMetricsF metrics(m_font);
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    m_digitWidth = std::ceil(widest);
    m_ascent = metrics.ascent();
    m_cells.clear();
    qreal left = 0;
    for (QChar character : std::as_const(m_text)) {
        const qreal cell =
            (isDigit(character) ? m_digitWidth : metrics.horizontalAdvance(character)) + m_characterSpacing;
        m_cells.append({left, cell});
        left += cell;
    }
    // A text item's line is as high as the font, rounded up to a whole pixel.
    setImplicitSize(left, std::ceil(metrics.ascent() + metrics.descent()));
}

void TabularLine::paint(QPainter *painter)
{
    const QFontMetricsF metrics(m_font);
    painter->setFont(m_font);
    painter->setPen(m_color);
    for (qsizetype at = 0; at < m_text.size() && at < m_cells.size(); ++at) {
        const QChar character = m_text[at];
        const Cell &cell = m_cells[at];
        // A digit sits in the middle of its cell, anything else at its start.
        const qreal x =
            isDigit(character) ? cell.left + (cell.width - metrics.horizontalAdvance(character)) / 2 : cell.left;
        painter->drawText(QPointF(x, m_ascent), QString(character));
    }
}

} // namespace controls
