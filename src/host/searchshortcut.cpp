// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/searchshortcut.h"

#include <QJSEngine>

namespace host {

SearchShortcut *SearchShortcut::create(QQmlEngine *, QJSEngine *)
{
    static SearchShortcut shortcut;
    QJSEngine::setObjectOwnership(&shortcut, QJSEngine::CppOwnership);
    return &shortcut;
}

QStringList SearchShortcut::sequences() const
{
#ifdef Q_OS_MACOS
    // Qt calls the Command key Ctrl on macOS, and the Control key Meta: either one with K is taken.
    return {QStringLiteral("Ctrl+K"), QStringLiteral("Meta+K")};
#else
    return {QStringLiteral("Ctrl+K")};
#endif
}

QString SearchShortcut::hint() const
{
#ifdef Q_OS_MACOS
    return QStringLiteral("⌘ K");
#else
    return tr("Ctrl K");
#endif
}

} // namespace host
