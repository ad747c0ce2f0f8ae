// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/refusedreply.h"

#include <QCoreApplication>
#include <QTimer>

namespace host {

RefusedReply::RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(op);
    open(QIODevice::ReadOnly);
    const QString message =
        QCoreApplication::translate("RefusedReply", "Orvane does not connect to %1.")
            .arg(request.url()
                     .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                     .toString());
    setError(ContentAccessDenied, message);
    setFinished(true);
    // Signals go out from the event loop, after the caller has had the chance to connect to them.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT errorOccurred(ContentAccessDenied);
        Q_EMIT finished();
    });
}

} // namespace host
