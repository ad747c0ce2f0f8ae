// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QNetworkReply>
#include <QString>

namespace api {

/// @brief Whether a reply ended without a whole answer: no connection, a connection lost or cut, a time limit.
/// HTTP statuses are answers, whatever their number.
bool isTransportFailure(QNetworkReply::NetworkError error);

/// @brief The sentence shown for a request to the vault server that got no whole answer: what happened, for
/// each kind of failure, and what the person can do.
/// @param stalled the client gave up on an answer that had stopped coming
QString transportFailureMessage(QNetworkReply::NetworkError error, bool stalled);

} // namespace api
