// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/transportfailure.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace api {

// Sorts Qt's network errors by number into those that left no whole answer and the rest, and words
// the first kind for the person. HostNotFoundError (3) lies below ContentAccessDenied (201) and
// counts as a transport failure; ContentNotFoundError (203) does not.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    // Qt numbers the network's failures from 1 to 99 and a proxy's from 101 to 199, below the content and
    // protocol ones.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

QString transportFailureMessage(QNetworkReply::NetworkError error, bool stalled)
{
    // Tested before the switch because an aborted reply reports OperationCanceledError, which has
    // no case below and would get the general sentence.
    if (stalled || error == QNetworkReply::TimeoutError)
        return QCoreApplication::translate("TransportFailure",
                                           "The vault server stopped answering. Check your connection and try again.");
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate(
            "TransportFailure", "The vault server refused the connection. It may be down; try again in a moment.");
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate(
            "TransportFailure", "Orvane cannot find the vault server. Check your internet connection and try again.");
    case QNetworkReply::SslHandshakeFailedError:
        return QCoreApplication::translate("TransportFailure",
                                           "Orvane could not make a secure connection to the vault server. Check the "
                                           "network you are on, then try again.");
    default:
        break;
    }
    // Reached by codes without a sentence of their own, such as RemoteHostClosedError or a proxy
    // failure. NoError would end here too, so the caller must know that the request failed.
    return QCoreApplication::translate("TransportFailure",
                                       "Orvane cannot reach the vault server. Check your connection and try again.");
}

} // namespace api
