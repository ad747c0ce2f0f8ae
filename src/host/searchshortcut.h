// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace host {

/// @brief The key that takes the keyboard to a page's search field, as this platform has it: Command+K on macOS,
/// Control+K elsewhere. The shortcut and the hint beside the field both come from here, so they cannot disagree.
class SearchShortcut : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The key sequences the shortcut answers to.
    Q_PROPERTY(QStringList sequences READ sequences CONSTANT)
    /// The key as the hint beside a search field names it, such as "Ctrl K".
    Q_PROPERTY(QString hint READ hint CONSTANT)

public:
    static SearchShortcut *create(QQmlEngine *, QJSEngine *);

    QStringList sequences() const;
    QString hint() const;
};

} // namespace host
