// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/dashboardservices.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace testsupport {

/// @brief Stands in for the API client, the identity service and the clipboard: answers what the test set
/// for each path, records every request, and can hold answers back until the test releases them.
class FakeDashboardServices final : public vault::DashboardServices
{
public:
    struct Request
    {
        QString path;
        api::HttpMethod method = api::HttpMethod::Get;
        QString uid; ///< whose session it was sent with
        std::optional<QByteArray> body;

        /// @brief The body read as a JSON object; empty when there was none.
        QJsonObject json() const { return body ? QJsonDocument::fromJson(*body).object() : QJsonObject(); }
    };

    /// Answers by path; a path without one answers an empty list (the lists) or an empty object.
    QHash<QString, core::Result<QJsonValue>> answers;
    /// While set, every request waits for `release`.
    bool hold = false;
    /// Requests to these paths wait for `release` whatever `hold` says.
    QStringList heldPaths;
    QList<Request> requests;
    int identitySignOuts = 0;
    /// The identity user signs in with a password; `reauthentication` answers every check of it.
    bool passwordSignIn = false;
    core::Result<void> reauthentication;
    QStringList reauthenticatedWith;
    QString clipboard;
    bool clipboardFails = false;

    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions options,
                                                     api::SessionUser session) override
    {
        requests.append({path, options.method, session.uid, options.body});
        if (!hold && !heldPaths.contains(path))
            co_return answerFor(path);
        auto waiting = std::make_shared<Held>();
        waiting->path = path;
        m_held.append(waiting);
        co_await qCoro(&waiting->gate, &QObject::objectNameChanged);
        co_return waiting->answer;
    }

    void signOutIdentity() override { ++identitySignOuts; }

    bool hasPasswordSignIn() const override { return passwordSignIn; }

    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString password) override
    {
        reauthenticatedWith.append(password);
        co_return reauthentication;
    }

    core::Result<void> copyText(const QString &text) override
    {
        if (clipboardFails)
            return core::fail(QStringLiteral("The clipboard is not available."));
        clipboard = text;
        return {};
    }

    int heldCount() const { return static_cast<int>(m_held.size()); }

    /// @brief Lets the held request number `index` (in the order they were made) finish with `answer`, and
    /// runs what waited for it.
    void release(int index, core::Result<QJsonValue> answer)
    {
        m_held[index]->answer = std::move(answer);
        m_held[index]->gate.setObjectName(QStringLiteral("released"));
        // The waiting side resumes through a queued call.
        QCoreApplication::processEvents();
    }

    /// @brief Lets the held request number `index` finish with the answer set for its path.
    void release(int index) { release(index, answerFor(m_held[index]->path)); }

    int countOf(const QString &path) const
    {
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [&](const Request &request) { return request.path == path; }));
    }

private:
    struct Held
    {
        QObject gate;
        core::Result<QJsonValue> answer;
        QString path;
    };

    core::Result<QJsonValue> answerFor(const QString &path) const
    {
        if (answers.contains(path))
            return answers.value(path);
        if (path == QLatin1String("/accounts?includeCodes=true") || path == QLatin1String("/events"))
            return QJsonValue(QJsonArray());
        return QJsonValue(QJsonObject());
    }

    QList<std::shared_ptr<Held>> m_held;
};

} // namespace testsupport
