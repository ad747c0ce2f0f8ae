// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityrest.h"

#include "identity/identityfailure.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace identity {

// Sends the identity requests and turns each reply into a JSON object or an "auth/…" failure. The
// two public calls differ only in host, path and body format; both build their request with
// requestTo and hand it to post, which waits for the reply and sorts the outcomes. The object
// holds only its settings and a network manager it does not own, which must outlive any request
// under way.
IdentityRest::IdentityRest(QNetworkAccessManager *network, QString urlPrefix, QString apiKey, QString appId,
                           std::chrono::milliseconds timeout)
    : m_network(network), m_urlPrefix(std::move(urlPrefix)), m_apiKey(std::move(apiKey)), m_appId(std::move(appId)),
      m_timeout(timeout)
{
}

QCoro::Task<core::Result<QJsonObject>> IdentityRest::accounts(QString operation, QJsonObject body) const
{
    return post(
        requestTo(u"identitytoolkit.googleapis.com/v1/accounts:"_s + operation, QByteArrayLiteral("application/json")),
        QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QCoro::Task<core::Result<QJsonObject>> IdentityRest::refreshToken(QString refreshToken) const
{
    // The token service takes a form, not JSON; full encoding escapes characters in the token such
    // as "&" that would otherwise split the form.
    QUrlQuery form;
    form.addQueryItem(u"grant_type"_s, u"refresh_token"_s);
    form.addQueryItem(u"refresh_token"_s, refreshToken);
    return post(
        requestTo(u"securetoken.googleapis.com/v1/token"_s, QByteArrayLiteral("application/x-www-form-urlencoded")),
        form.query(QUrl::FullyEncoded).toUtf8());
}

QNetworkRequest IdentityRest::requestTo(const QString &hostAndPath, const QByteArray &contentType) const
{
    QUrl url(m_urlPrefix + hostAndPath);
    QUrlQuery query;
    query.addQueryItem(u"key"_s, m_apiKey);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Without an app id the header is left out altogether rather than sent empty.
    if (!m_appId.isEmpty())
        request.setRawHeader("X-Firebase-gmpid", m_appId.toUtf8());
    return request;
}

QCoro::Task<core::Result<QJsonObject>> IdentityRest::post(QNetworkRequest request, QByteArray body) const
{
    // The coroutine can resume from within one of the reply's own signals, so the reply is
    // released through deleteLater and not deleted on the spot.
    QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(m_network->post(request, body));
    const bool finished = co_await qCoro(reply.get()).waitForFinished(m_timeout);
    if (!finished) {
        reply->abort();
        co_return tl::unexpected(identityFailure(QString::fromLatin1(networkRequestFailed)));
    }
    // Stays invalid when no HTTP response arrived at all, for example after a refused connection.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QJsonParseError parseError;
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll(), &parseError);
    // Like the identity library, an answer that is missing or not JSON counts as an unreachable service.
    if (!status.isValid() || parseError.error != QJsonParseError::NoError || !answer.isObject())
        co_return tl::unexpected(identityFailure(QString::fromLatin1(networkRequestFailed)));

    const QJsonObject object = answer.object();
    const int code = status.toInt();
    // A 2xx status alone is not success: an answer carrying "errorMessage" is still a failure.
    if (code >= 200 && code < 300 && !object.contains("errorMessage"_L1))
        co_return object;
    // The error text sits at the top level in a 2xx answer and under "error" in others. A 400 with
    // {"error":{"message":"EMAIL_EXISTS"}} thus ends as "auth/email-already-in-use".
    const QJsonValue serverMessage = code >= 200 && code < 300
                                         ? object.value("errorMessage"_L1)
                                         : object.value("error"_L1).toObject().value("message"_L1);
    if (!serverMessage.isString())
        co_return tl::unexpected(identityFailure(QString::fromLatin1(networkRequestFailed)));
    co_return tl::unexpected(identityFailureFromServer(serverMessage.toString()));
}

} // namespace identity
