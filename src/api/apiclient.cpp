// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/apiclient.h"

#include "api/apiorigin.h"
#include "api/jsonfields.h"
#include "api/sessionuser.h"
#include "api/transportfailure.h"
#include "identity/identityclient.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace api {

namespace {

// Carries a request from path and options to a parsed answer or an error. apiRequest first settles
// who is asking: a sign-in path goes through the identity service and yields a session, and a
// session yields an ID token. send then builds the HTTP request, waits for the reply and sorts it
// into transport failure, refusal or answer. The identity session ends after a logout request has
// run, because the token for that request has to be fetched from it first.
bool isSignIn(const QString &path)
{
    return path == "/auth/register"_L1 || path == "/auth/login"_L1;
}

QJsonValue parsedBody(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Arrays must be tested for first: object() on an array document returns an empty object, and
    // a list answer would be lost.
    if (document.isArray())
        return document.array();
    return document.object();
}

QByteArray verb(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Post:
        return "POST"_ba;
    case HttpMethod::Delete:
        return "DELETE"_ba;
    case HttpMethod::Get:
        break;
    }
    return "GET"_ba;
}

/// Ends a reply once it has gone `limit` without progress (nothing sent, nothing received), and tells whether
/// it did: a server that stops halfway would otherwise hold the request, and one of Qt's six connections to
/// the host, for ever.
class StallWatch
{
public:
    StallWatch(QNetworkReply *reply, std::chrono::milliseconds limit)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(limit);
        QObject::connect(&m_timer, &QTimer::timeout, reply, [this, reply] {
            m_stalled = true;
            reply->abort();
        });
        const auto progress = [this] { m_timer.start(); };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_timer, progress);
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_timer, progress);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &m_timer, progress);
        m_timer.start();
    }

    bool stalled() const { return m_stalled; }

private:
    QTimer m_timer;
    bool m_stalled = false;
};

core::AppError refusal(const QJsonValue &answer, int status)
{
    const QJsonObject object = answer.toObject();
    const QString error = json::text(object, "error"_L1);
    const QJsonValue code = object.value("code"_L1);
    return {error.isEmpty() ? QCoreApplication::translate("ApiClient", "Unable to complete this request.") : error,
            status, code.isString() ? std::optional(code.toString()) : std::nullopt};
}

} // namespace

ApiClient::ApiClient(const core::BuildSettings &settings, QNetworkAccessManager *network,
                     identity::IdentityClient *identity, std::chrono::milliseconds stallLimit)
    : m_origin(apiOrigin(settings)), m_networks{{network}}, m_identity(identity), m_stallLimit(stallLimit)
{
}

void ApiClient::shareRequestsWith(QNetworkAccessManager *network)
{
    m_networks.append({network});
}

/// Counts a request against the manager with the fewest out (the first on a tie), from its sending until
/// its answer, or until it is given up with its coroutine.
class ApiClient::OutThrough
{
public:
    explicit OutThrough(QList<Network> &networks) : m_networks(networks)
    {
        for (qsizetype index = 1; index < networks.size(); ++index) {
            if (networks[index].out < networks[m_index].out)
                m_index = index;
        }
        ++networks[m_index].out;
    }
    ~OutThrough() { --m_networks[m_index].out; }
    OutThrough(const OutThrough &) = delete;
    OutThrough &operator=(const OutThrough &) = delete;

    QNetworkAccessManager *manager() const { return m_networks[m_index].manager; }

private:
    QList<Network> &m_networks;
    qsizetype m_index = 0;
};

QCoro::Task<core::Result<QJsonValue>> ApiClient::apiRequest(QString path, RequestOptions options,
                                                            std::optional<identity::IdentitySession> session)
{
    std::optional<identity::IdentitySession> signedIn;
    if (isSignIn(path)) {
        const QJsonObject form = parsedBody(options.body.value_or("{}"_ba)).toObject();
        const auto identityResult = co_await m_identity->emailPasswordSignIn(
            path == "/auth/register"_L1, json::text(form, "email"_L1), json::text(form, "password"_L1));
        if (!identityResult)
            co_return tl::unexpected(identityResult.error());
        signedIn = *identityResult;
        session = signedIn;
        // The password goes to the identity service only.
        options.body = "{}"_ba;
    }

    std::optional<QString> token;
    if (session) {
        const auto idToken = co_await m_identity->idTokenFor(*session);
        if (!idToken)
            co_return tl::unexpected(idToken.error());
        token = *idToken;
    }

    // Taken before the request leaves: a sign-out after the answer is for the person it was sent for.
    const auto signOutSender = m_identity->signOutLater();
    const auto answer = co_await send(path, options, token, signedIn);
    if (path == "/auth/logout"_L1)
        signOutSender();
    co_return answer;
}

QCoro::Task<core::Result<QJsonValue>> ApiClient::send(QString path, RequestOptions options,
                                                      std::optional<QString> token,
                                                      std::optional<identity::IdentitySession> signedIn)
{
    if (!m_origin)
        co_return tl::unexpected(m_origin.error());

    QNetworkRequest request(QUrl(*m_origin + "/api"_L1 + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json"_ba);
    if (token)
        request.setRawHeader("Authorization"_ba, "Bearer "_ba + token->toUtf8());
    const OutThrough out(m_networks);
    QNetworkAccessManager *network = out.manager();
    QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(
        options.body ? network->sendCustomRequest(request, verb(options.method), *options.body)
                     : network->sendCustomRequest(request, verb(options.method)));
    const StallWatch watch(reply.get(), m_stallLimit);
    if (options.abandonedWith)
        QObject::connect(options.abandonedWith, &QObject::destroyed, reply.get(), &QNetworkReply::abort);
    co_await reply.get();

    // A connection cut after the headers leaves their status behind, with half a body.
    if (watch.stalled() || isTransportFailure(reply->error()))
        co_return core::fail(transportFailureMessage(reply->error(), watch.stalled()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Refused before it left (an address off the allow-list): the refusal says why.
    if (!status.isValid())
        co_return core::fail(reply->errorString());
    // The reply has finished, so its whole body is buffered: one read of that size, where readAll would
    // grow a buffer in 16 KB steps for each of a large vault's hundreds of small answers.
    const QJsonValue answer = parsedBody(reply->read(reply->bytesAvailable()));
    const int code = status.toInt();
    if (code < 200 || code > 299) {
        // A caller that handles the 401 must already find nobody signed in.
        if (code == 401 && token)
            m_identity->signOutIdentity();
        co_return tl::unexpected(refusal(answer, code));
    }
    if (signedIn)
        co_return json::merged(SessionUser{*signedIn}.toJson(), answer.toObject());
    co_return answer;
}

} // namespace api
