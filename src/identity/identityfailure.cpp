// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityfailure.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace identity {

namespace {

// The identity library's names for the service's error codes that differ from the hyphenated lower-case
// form of the service's own code; everything else is derived from that form.
const QHash<QString, QString> &renamedServerCodes()
{
    static const QHash<QString, QString> codes{
        {u"ADMIN_ONLY_OPERATION"_s, u"admin-restricted-operation"_s},
        {u"CREDENTIAL_TOO_OLD_LOGIN_AGAIN"_s, u"requires-recent-login"_s},
        {u"EMAIL_EXISTS"_s, u"email-already-in-use"_s},
        {u"EMAIL_NOT_FOUND"_s, u"user-not-found"_s},
        {u"EXPIRED_OOB_CODE"_s, u"expired-action-code"_s},
        {u"INVALID_IDENTIFIER"_s, u"invalid-email"_s},
        {u"INVALID_ID_TOKEN"_s, u"invalid-user-token"_s},
        {u"INVALID_LOGIN_CREDENTIALS"_s, u"invalid-credential"_s},
        {u"INVALID_OOB_CODE"_s, u"invalid-action-code"_s},
        {u"INVALID_PASSWORD"_s, u"wrong-password"_s},
        {u"MISSING_OOB_CODE"_s, u"internal-error"_s},
        {u"MISSING_REQ_TYPE"_s, u"internal-error"_s},
        {u"PASSWORD_LOGIN_DISABLED"_s, u"operation-not-allowed"_s},
        {u"RESET_PASSWORD_EXCEED_LIMIT"_s, u"too-many-requests"_s},
        {u"TOKEN_EXPIRED"_s, u"user-token-expired"_s},
        {u"TOO_MANY_ATTEMPTS_TRY_LATER"_s, u"too-many-requests"_s},
        {u"UNAUTHORIZED_DOMAIN"_s, u"unauthorized-continue-uri"_s},
        {u"USER_NOT_FOUND"_s, u"user-token-expired"_s},
    };
    return codes;
}

// The library reports these without the service's detail text.
bool dropsDetail(const QString &serverCode)
{
    return serverCode == "EMAIL_EXISTS"_L1 || serverCode == "USER_DISABLED"_L1 ||
           serverCode == "FEDERATED_USER_ID_ALREADY_LINKED"_L1;
}

QString codeFor(const QString &serverCode)
{
    const auto renamed = renamedServerCodes().constFind(serverCode);
    if (renamed != renamedServerCodes().constEnd())
        return u"auth/"_s + *renamed;
    static const QRegularExpression separators(u"[_\\s]+"_s);
    return u"auth/"_s + serverCode.toLower().replace(separators, u"-"_s);
}

} // namespace

core::AppError identityFailure(const QString &code, const QString &detail)
{
    const QString text = detail.isEmpty() ? u"Error"_s : detail;
    return {QCoreApplication::translate("IdentityFailure", "Firebase: %1 (%2).").arg(text, code), std::nullopt, code};
}

core::AppError identityFailureFromServer(const QString &serverMessage)
{
    // The service separates its code from an optional detail with " : "; like the library, only the part
    // right after the first separator is kept.
    const QStringList parts = serverMessage.split(u" : "_s);
    const QString &serverCode = parts.first();
    const QString detail = parts.size() > 1 && !dropsDetail(serverCode) ? parts.at(1) : QString();
    return identityFailure(codeFor(serverCode), detail);
}

} // namespace identity
