// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/linkopener.h"

#include <QDesktopServices>

namespace host {

// Passes the address to the desktop and reports whether that succeeded.
bool SystemLinkOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace host
