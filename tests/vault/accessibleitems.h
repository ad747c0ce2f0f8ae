// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding the dashboard's controls the way a screen reader would: by accessible name and role.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

namespace testsupport {

inline QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

/// @brief Every shown item under `root` with this accessible name (and role, when given), in item order.
inline QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name,
                                      std::optional<QAccessible::Role> role = std::nullopt)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (accessibleName(item) == name) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            if (!role || (accessible && accessible->role() == *role))
                found.append(item);
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return found;
}

/// @brief The one shown item with this name and role, or null when there is none or more than one.
inline QQuickItem *itemNamed(QQuickItem *root, const QString &name,
                             std::optional<QAccessible::Role> role = std::nullopt)
{
    const QList<QQuickItem *> found = itemsNamed(root, name, role);
    return found.size() == 1 ? found.first() : nullptr;
}

/// @brief A click in the middle of `item`, as a person would make it.
inline void clickItem(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

/// @brief Types `text` into the window's focused item, one key at a time.
inline void typeText(QWindow *window, const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

} // namespace testsupport
