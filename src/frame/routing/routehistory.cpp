// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/routing/routehistory.h"

namespace frame {

// Moves one index through a list of routes: push on entry 0 of three leaves two, while back and
// forward delete nothing.
void RouteHistory::push(const QString &route)
{
    m_entries.resize(m_index + 1);
    m_entries.append(route);
    ++m_index;
}

bool RouteHistory::back()
{
    if (!canGoBack())
        return false;
    --m_index;
    return true;
}

bool RouteHistory::forward()
{
    if (!canGoForward())
        return false;
    ++m_index;
    return true;
}

} // namespace frame
