// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

/// @brief An item that knows whether the keyboard brought the focus to it.
///
/// A focus ring belongs on a control that Tab, Shift+Tab or a shortcut reached, not on one the pointer has
/// just clicked. QML tells an item only that it has the focus; Qt's focus events also say why, and this
/// item keeps that.
class KeyboardFocusItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// Whether the item has the keyboard's focus and the keyboard moved it here.
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)

public:
    explicit KeyboardFocusItem(QQuickItem *parent = nullptr);

    bool visualFocus() const { return m_visualFocus; }

Q_SIGNALS:
    void visualFocusChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void followFocus();

    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    bool m_visualFocus = false;
};

} // namespace controls
