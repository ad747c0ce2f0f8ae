// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchvault.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace bench {

// Answers the dashboard's requests from memory. A path ending in /credentials is counted and gets
// null credentials, the one account-list path gets a list that accountList builds afresh, and
// other paths get an empty array. The list follows from the account count, the mix, the two public
// switches and the clock, so equal settings within one period give equal answers.
QCoro::Task<core::Result<QJsonValue>> BenchVault::apiRequest(QString path, api::RequestOptions, api::SessionUser)
{
    if (path.endsWith(QLatin1String("/credentials"))) {
        ++credentialLoads;
        co_return QJsonValue(QJsonObject{{"credentials", QJsonValue::Null}});
    }
    if (path != QLatin1String("/accounts?includeCodes=true"))
        co_return QJsonValue(QJsonArray());
    co_return accountList();
}

QJsonValue BenchVault::accountList() const
{
    // Counts whole periods since the epoch: at 61,000 ms the period is 2 and periodEnd is 90,000.
    const qint64 period = QDateTime::currentMSecsSinceEpoch() / 30'000;
    const qint64 periodEnd = (period + 1) * 30'000;
    QJsonArray list;
    for (int index = 0; index < m_accounts; ++index) {
        // The remainder keeps the code within the six digits it is padded to: period 58,000,123
        // and index 4 give 127, written 000127.
        const qint64 code = (codesFollowClock ? period + index : index) % 1'000'000;
        QJsonObject entry{{"id", QStringLiteral("a%1").arg(index)},
                          {"name", QString(index == 2 && renamed ? "Service %1, renamed" : "Service %1").arg(index)},
                          {"login", QStringLiteral("person%1@example.com").arg(index)},
                          {"category", index % 2 ? "Work" : "Personal"},
                          {"code", QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'))},
                          {"expiresAt", periodEnd}};
        if (m_mix == Mix::Own) {
            entry.insert("members", index % 5 ? QJsonArray() : QJsonArray{"sam@example.com"});
        } else if (index % 2) {
            entry.insert("shared", true);
            entry.insert("owner", QStringLiteral("owner%1@example.com").arg(index % 7));
            entry.insert("members", QJsonArray());
            // Only odd indexes get here, so this alternates between them: true for 1, 5 and 9,
            // false for 3, 7 and 11.
            entry.insert("canViewCredentials", index % 4 == 1);
        } else {
            // The offsets keep the three number ranges apart (0 to 10, 20 to 32, 40 to 56), so no
            // account lists the same member twice.
            const QJsonArray members{QStringLiteral("m%1@example.com").arg(index % 11),
                                     QStringLiteral("m%1@example.com").arg(index % 13 + 20),
                                     QStringLiteral("m%1@example.com").arg(index % 17 + 40)};
            entry.insert("members", members);
            entry.insert("credentialRequests", QJsonArray{members.first()});
            entry.insert("hasCredentials", index % 4 == 0);
        }
        list.append(entry);
    }
    return list;
}

api::SessionUser BenchVault::person()
{
    api::SessionUser person;
    person.uid = QStringLiteral("bench");
    person.email = QStringLiteral("jane.doe@example.com");
    person.emailVerified = true;
    return person;
}

} // namespace bench
