// SPDX-License-Identifier: GPL-3.0-or-later
#include "uidriver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace testsupport {

namespace {

/// Every visible item under `item` with `role`, and with `name` unless it is null.
void collect(QQuickItem *item, QAccessible::Role role, const QString *name, QList<QQuickItem *> &found)
{
    // isVisible() in Qt Quick also reflects the item's ancestors, so nothing under a hidden item
    // can be shown and its whole subtree is skipped here.
    if (!item->isVisible())
        return;
    // A null `name` matches by role alone, which is how namesIn() gathers everything of one role;
    // findAll() and findIn() pass a real name, and an empty one then matches unnamed items.
    if (UiDriver::roleOf(item) == role && (!name || UiDriver::nameOf(item) == *name))
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, role, name, found);
}

} // namespace

// Unlike collect(), this walk does not ask whether an item is visible, so hidden items count too.
// It tests `scope` itself before its children, and `scope` must not be null.
QList<QQuickItem *> UiDriver::itemsMadeFrom(QQuickItem *scope, const QString &type)
{
    // A QML type's objects carry class names such as "AccountCard_QMLTYPE_73", or "…_QML_91" where a file
    // adds bindings of its own to one.
    const QString derived = type + QLatin1String("_QML");
    QList<QQuickItem *> found;
    // A lambda cannot call itself by name while its type is still being deduced, so it receives
    // itself as `self`.
    const auto visit = [&](const auto &self, QQuickItem *item) -> void {
        const QString className = QString::fromLatin1(item->metaObject()->className());
        // The prefix includes "_QML", so "AccountCard" matches "AccountCard_QMLTYPE_73" but not a
        // longer type name such as "AccountCardList_QMLTYPE_8". The exact comparison covers C++
        // classes.
        if (className == type || className.startsWith(derived))
            found.append(item);
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            self(self, child);
    };
    visit(visit, scope);
    return found;
}

QString UiDriver::nameOf(QQuickItem *item)
{
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item)) {
        if (const QString name = accessible->text(QAccessible::Name); !name.isEmpty())
            return name;
    }
    // Reached when the item has no accessible interface or its name there is empty. An item
    // without a `text` property yields an invalid variant, hence an empty string.
    return item->property("text").toString();
}

QAccessible::Role UiDriver::roleOf(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

QList<QQuickItem *> UiDriver::findAll(QAccessible::Role role, const QString &name) const
{
    QList<QQuickItem *> found;
    collect(m_window->contentItem(), role, &name, found);
    return found;
}

QQuickItem *UiDriver::find(QAccessible::Role role, const QString &name) const
{
    const QList<QQuickItem *> found = findAll(role, name);
    // Two matches count as a miss, so a test cannot act on an arbitrary one of several controls
    // with the same name.
    return found.size() == 1 ? found.constFirst() : nullptr;
}

QQuickItem *UiDriver::findIn(QQuickItem *scope, QAccessible::Role role, const QString &name) const
{
    if (!scope)
        return nullptr;
    QList<QQuickItem *> found;
    collect(scope, role, &name, found);
    return found.size() == 1 ? found.constFirst() : nullptr;
}

QStringList UiDriver::namesIn(QQuickItem *scope, QAccessible::Role role) const
{
    QList<QQuickItem *> found;
    if (scope)
        collect(scope, role, nullptr, found);
    QStringList names;
    for (QQuickItem *item : std::as_const(found))
        names.append(nameOf(item));
    return names;
}

void UiDriver::scrollIntoView(QQuickItem *item) const
{
    // The walk goes on past the first flickable, so nested ones are scrolled from the inside out.
    // The item's area is mapped again for each ancestor, because scrolling an inner one has moved
    // the item.
    for (QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->inherits("QQuickFlickable"))
            continue;
        const QRectF area = item->mapRectToItem(ancestor, item->boundingRect());
        const qreal contentY = ancestor->property("contentY").toReal();
        // Moves no further than needed. In a view 400 high with contentY 100, an item from -30
        // gives contentY 70, and one ending at 450 gives 150. An item that sticks out at both ends
        // is aligned by its top.
        if (area.top() < 0)
            ancestor->setProperty("contentY", contentY + area.top());
        else if (area.bottom() > ancestor->height())
            ancestor->setProperty("contentY", contentY + area.bottom() - ancestor->height());
    }
}

void UiDriver::click(QQuickItem *item, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) const
{
    QVERIFY(item);
    scrollIntoView(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // Checked after scrolling, because an item outside a flickable, or beyond its side edge, may
    // still lie outside the window, where the click could not reach it.
    QVERIFY2(QRectF(QPointF(0, 0), m_window->size()).contains(centre),
             qPrintable(nameOf(item) + QStringLiteral(" is off screen")));
    QTest::mouseClick(m_window, button, modifiers, centre.toPoint());
}

void UiDriver::type(QQuickItem *field, const QString &text) const
{
    click(field);
    // Key events go to whatever item the window has focused, so without this check the text could
    // end up in another control.
    QVERIFY(field->hasActiveFocus());
    typeHere(text);
}

void UiDriver::typeHere(const QString &text) const
{
    // toLatin1() turns a character outside Latin-1 into 0, so `text` has to stay within that
    // range.
    for (const QChar character : text)
        QTest::keyClick(m_window, character.toLatin1());
}

void UiDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(m_window, key, modifiers);
}

QString UiDriver::focusedName() const
{
    QQuickItem *focused = m_window->activeFocusItem();
    return focused ? nameOf(focused) : QString();
}

} // namespace testsupport
