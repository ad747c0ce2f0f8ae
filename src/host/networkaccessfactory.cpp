// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/networkaccessfactory.h"

#include "host/networkaccess.h"

namespace host {

// Builds a new NetworkAccess on each call, with the same origins every time.
QNetworkAccessManager *NetworkAccessFactory::create(QObject *parent)
{
    return new NetworkAccess(m_allowedOrigins, parent);
}

} // namespace host
