// SPDX-License-Identifier: GPL-3.0-or-later
#include "networkaccessfactory.h"

#include "networkaccess.h"

namespace host {

// Makes a new manager per call, holding the factory's allow-list and owned by `parent`.
QNetworkAccessManager *NetworkAccessFactory::create(QObject *parent)
{
    return new NetworkAccess(m_allowedOrigins, parent);
}

} // namespace host
