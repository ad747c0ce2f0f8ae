// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/transportfailure.h"

using namespace Qt::StringLiterals;

namespace api {

bool isTransportFailure(QNetworkReply::NetworkError error)
{
    // Qt numbers the network's failures from 1 to 99 and a proxy's from 101 to 199, below the content and
    // protocol ones.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

QString transportFailureMessage(QNetworkReply::NetworkError error, bool stalled)
{
    if (stalled || error == QNetworkReply::TimeoutError)
        return u"The vault server stopped answering. Check your connection and try again."_s;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return u"The vault server refused the connection. It may be down; try again in a moment."_s;
    case QNetworkReply::HostNotFoundError:
        return u"Orvane cannot find the vault server. Check your internet connection and try again."_s;
    case QNetworkReply::SslHandshakeFailedError:
        return u"Orvane could not make a secure connection to the vault server. Check the network you are on, "
               u"then try again."_s;
    default:
        break;
    }
    return u"Orvane cannot reach the vault server. Check your connection and try again."_s;
}

} // namespace api
