// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/keyboardfocusitem.h"

#include <QFocusEvent>

namespace controls {

KeyboardFocusItem::KeyboardFocusItem(QQuickItem *parent) : QQuickItem(parent) {}

void KeyboardFocusItem::focusInEvent(QFocusEvent *event)
{
    m_reason = event->reason();
    // The base class tells a screen reader where the focus went.
    QQuickItem::focusInEvent(event);
    followFocus();
}

void KeyboardFocusItem::focusOutEvent(QFocusEvent *event)
{
    m_reason = event->reason();
    QQuickItem::focusOutEvent(event);
    followFocus();
}

void KeyboardFocusItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemActiveFocusHasChanged)
        followFocus();
}

void KeyboardFocusItem::followFocus()
{
    // A click, the window coming back to the front or a program's own call shows no ring.
    const bool fromKeyboard =
        m_reason == Qt::TabFocusReason || m_reason == Qt::BacktabFocusReason || m_reason == Qt::ShortcutFocusReason;
    const bool shown = hasActiveFocus() && fromKeyboard;
    if (shown == m_visualFocus)
        return;
    m_visualFocus = shown;
    emit visualFocusChanged();
}

} // namespace controls
