// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

namespace testsupport {

/// @brief Finds the controls of a window the way a screen-reader user does, by accessible role and name,
/// and works them with the pointer and the keyboard.
///
/// A control's name is its `Accessible.name`, or failing that its `text` (Qt 6.4 does not fill a button's
/// name from its text). Only visible items count.
class UiDriver
{
public:
    explicit UiDriver(QQuickWindow *window) : m_window(window) {}

    QList<QQuickItem *> findAll(QAccessible::Role role, const QString &name) const;
    /// @brief The one visible item with this role and name; nullptr when there is none or more than one.
    QQuickItem *find(QAccessible::Role role, const QString &name) const;
    bool shows(QAccessible::Role role, const QString &name) const { return find(role, name) != nullptr; }
    /// @brief The one visible item with this role and name inside `scope` (a dialog, a group); nullptr when
    /// there is none, or more than one, or no scope.
    QQuickItem *findIn(QQuickItem *scope, QAccessible::Role role, const QString &name) const;
    /// @brief The names of the visible items with this role inside `scope`, in the order of the item tree.
    QStringList namesIn(QQuickItem *scope, QAccessible::Role role) const;

    /// @brief Scrolls the item into view and clicks its centre with `button`.
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    /// @brief Clicks a text field and types into it, after what it holds.
    void type(QQuickItem *field, const QString &text) const;
    /// @brief Types into the item that has the keyboard, one key at a time.
    void typeHere(const QString &text) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    static QString nameOf(QQuickItem *item);
    static QAccessible::Role roleOf(QQuickItem *item);
    /// @brief Every item under `scope` made from the QML type `type` (or a C++ class of that name), shown or
    /// not, in the order of the item tree: what the window holds in memory, not what a person sees.
    static QList<QQuickItem *> itemsMadeFrom(QQuickItem *scope, const QString &type);
    /// @brief The name of the item that has the keyboard, or an empty string.
    QString focusedName() const;

private:
    void scrollIntoView(QQuickItem *item) const;

    QQuickWindow *m_window;
};

} // namespace testsupport
