// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/endpoints.h"

#include "core/url.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace api::endpoints {

namespace {

// Describes the vault server's requests as values: path, method, optional JSON body and, as the
// template argument, the type of the reply. Nothing is sent here; ApiClient::request takes such a
// value, sends it and reads the answer with the ReplyReader for that type. Options left at {} mean
// a GET without a body.
QByteArray serialised(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Identifiers come from the server and are meant to need no escaping; escaping them anyway means an odd
// one ("a/../../auth/account") can only ever name an account, never another endpoint.
QString accountPath(const QString &accountId, const QString &rest = {})
{
    return "/accounts/"_L1 + QString::fromLatin1(QUrl::toPercentEncoding(accountId)) + rest;
}

/// Letters, digits, "-", "_" and "~" are left as they are by escaping and by every reader of addresses, and
/// without a "." no segment can read as "here" or "the parent".
bool isPlainSegment(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
               u == u'_' || u == u'~';
    });
}

} // namespace

Endpoint<SessionUser> registerAccount(const QString &email, const QString &password, const QString &confirmPassword)
{
    // ApiClient reads only the email and password from this form before it replaces the body, so
    // `confirmPassword` is not compared there.
    const QJsonObject form{{"email"_L1, email}, {"password"_L1, password}, {"confirmPassword"_L1, confirmPassword}};
    return {u"/auth/register"_s, {HttpMethod::Post, serialised(form)}};
}

Endpoint<SessionUser> login(const QString &email, const QString &password)
{
    const QJsonObject form{{"email"_L1, email}, {"password"_L1, password}};
    // ApiClient compares this path exactly to start the identity sign-in, so the two strings must
    // change together.
    return {u"/auth/login"_s, {HttpMethod::Post, serialised(form)}};
}

// The reply stays a raw object, so that a merge can tell a member the server left out from one it
// sent empty.
Endpoint<QJsonObject> me()
{
    return {u"/auth/me"_s, {}};
}

// ApiClient recognises this exact path and signs the identity user out once the request has ended.
Endpoint<NoReply> logout()
{
    return {u"/auth/logout"_s, {HttpMethod::Post, std::nullopt}};
}

Endpoint<NoReply> deleteAccount()
{
    return {u"/auth/account"_s, {HttpMethod::Delete, std::nullopt}};
}

Endpoint<QList<VaultAccount>> accountsWithCodes()
{
    return {u"/accounts?includeCodes=true"_s, {}};
}

Endpoint<AccountCode> accountCode(const QString &accountId)
{
    // The id "a/b" gives "/accounts/a%2Fb/code"; the suffix is added after escaping, so its slash
    // survives.
    return {accountPath(accountId, u"/code"_s), {}};
}

Endpoint<NoReply> addAccount(const NewAccount &account)
{
    return {u"/accounts"_s, {HttpMethod::Post, serialised(account.toJson())}};
}

Endpoint<NoReply> removeAccount(const QString &accountId)
{
    return {accountPath(accountId), {HttpMethod::Delete, std::nullopt}};
}

Endpoint<NoReply> reportCopied(const QString &accountId)
{
    return {accountPath(accountId, u"/copied"_s), {HttpMethod::Post, std::nullopt}};
}

Endpoint<CredentialsReply> credentials(const QString &accountId)
{
    return {accountPath(accountId, u"/credentials"_s), {}};
}

Endpoint<NoReply> saveCredentials(const QString &accountId, const StoredCredentials &credentials)
{
    return {accountPath(accountId, u"/credentials"_s), {HttpMethod::Post, serialised(credentials.toJson())}};
}

// Reading, saving and deleting share one path; the method alone tells them apart.
Endpoint<NoReply> deleteCredentials(const QString &accountId)
{
    return {accountPath(accountId, u"/credentials"_s), {HttpMethod::Delete, std::nullopt}};
}

Endpoint<NoReply> grantAccess(const QString &accountId, const AccessGrant &grant)
{
    return {accountPath(accountId, u"/grants"_s), {HttpMethod::Post, serialised(grant.toJson())}};
}

// Shares its path with grantAccess. Unlike the other DELETE requests it has a body, which names
// the member to remove.
Endpoint<NoReply> revokeAccess(const QString &accountId, const AccessRevoke &revoke)
{
    return {accountPath(accountId, u"/grants"_s), {HttpMethod::Delete, serialised(revoke.toJson())}};
}

Endpoint<NoReply> requestCredentials(const QString &accountId)
{
    return {accountPath(accountId, u"/credential-requests"_s), {HttpMethod::Post, std::nullopt}};
}

Endpoint<NoReply> decideCredentialRequest(const QString &accountId, const CredentialDecision &decision)
{
    return {accountPath(accountId, u"/credential-requests/decision"_s),
            {HttpMethod::Post, serialised(decision.toJson())}};
}

// An answer that is not an array reads as an empty list, not as an error.
Endpoint<QList<ActivityEvent>> events()
{
    return {u"/events"_s, {}};
}

bool namesOnlyItsAccount(const QString &accountId)
{
    // Escaping leaves "." and ".." as they are, and an address reads them as "here" and "the parent": the
    // path is put to both readers of addresses the client has, and must come out unchanged.
    if (accountId.isEmpty())
        return false;
    // Both readers cost more than the rest of a code answer's handling, and a load checks every listed
    // account; the vault's own ids never need them.
    if (isPlainSegment(accountId))
        return true;
    const QString path = "/api"_L1 + accountPath(accountId, u"/code"_s);
    const QString address = "http://vault.invalid"_L1 + path;
    const auto standard = core::Url::parse(address);
    const QUrl qt(address, QUrl::StrictMode);
    return standard && standard->pathname() == path &&
           qt.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) == path;
}

} // namespace api::endpoints
