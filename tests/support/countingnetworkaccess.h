// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plain network access manager that notes the path of every request it lets through, so a test can tell
// which requests an operation made, and whether it made any.

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringList>

namespace testsupport {

class CountingNetworkAccess : public QNetworkAccessManager
{
public:
    QStringList paths;

    qsizetype count(const QString &path) const { return paths.count(path); }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        paths.append(request.url().path());
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }
};

} // namespace testsupport
