// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QNetworkReply>

namespace host {

/// @brief A reply for a request that the client refused to send: it fails as soon as the caller's event
/// loop runs, the way a failed connection would, so callers need no second error path.
class RefusedReply final : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent);

    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace host
