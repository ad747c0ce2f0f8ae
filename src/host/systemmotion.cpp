// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/systemmotion.h"

#include <QtGlobal>

namespace host {

void SystemMotion::setReduced(bool reduced)
{
    if (m_reduced == reduced)
        return;
    m_reduced = reduced;
    Q_EMIT reducedChanged(reduced);
}

void followMotionPreference(SystemMotion &system, const std::function<void(bool)> &apply)
{
    // The variable stays the way to override the desktop, in either direction.
    if (qEnvironmentVariableIsSet("ORVANE_REDUCED_MOTION")) {
        apply(qEnvironmentVariableIntValue("ORVANE_REDUCED_MOTION") == 1);
        return;
    }
    apply(system.reduced().value_or(false));
    QObject::connect(&system, &SystemMotion::reducedChanged, &system, apply);
}

} // namespace host
