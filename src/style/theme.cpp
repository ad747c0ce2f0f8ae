// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/theme.h"

#include <QJSEngine>

namespace style {

Theme::Theme(QObject *parent) : QObject(parent) {}

Theme *Theme::instance()
{
    static Theme theme;
    return &theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

const TypeScale &Theme::type() const
{
    // Built once: each role is a QFont, which is not free to construct on every binding evaluation.
    static const TypeScale scale;
    return scale;
}

void Theme::setReducedMotion(bool reduced)
{
    if (m_reducedMotion == reduced)
        return;
    m_reducedMotion = reduced;
    Q_EMIT motionChanged();
}

} // namespace style
