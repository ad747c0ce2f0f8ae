// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/accessgrant.h"
#include "api/accessrevoke.h"
#include "api/accountcode.h"
#include "api/activityevent.h"
#include "api/credentialdecision.h"
#include "api/credentialsreply.h"
#include "api/endpoint.h"
#include "api/newaccount.h"
#include "api/sessionuser.h"
#include "api/storedcredentials.h"
#include "api/vaultaccount.h"

#include <QJsonObject>
#include <QList>

/// @brief Every request the client makes of the vault server. Screens take their requests from here and
/// never write a path themselves. `accountId` is an account's `id` as the server listed it.
namespace api::endpoints {

/// @brief The identity sign-up comes first; the server receives "{}".
Endpoint<SessionUser> registerAccount(const QString &email, const QString &password, const QString &confirmPassword);
/// @brief The identity sign-in comes first; the server receives "{}".
Endpoint<SessionUser> login(const QString &email, const QString &password);
/// @brief The server's view of the signed-in person, to be merged over the caller's session.
Endpoint<QJsonObject> me();
Endpoint<NoReply> logout();
Endpoint<NoReply> deleteAccount();

Endpoint<QList<VaultAccount>> accountsWithCodes();
Endpoint<AccountCode> accountCode(const QString &accountId);
Endpoint<NoReply> addAccount(const NewAccount &account);
Endpoint<NoReply> removeAccount(const QString &accountId);
Endpoint<NoReply> reportCopied(const QString &accountId);

Endpoint<CredentialsReply> credentials(const QString &accountId);
Endpoint<NoReply> saveCredentials(const QString &accountId, const StoredCredentials &credentials);
Endpoint<NoReply> deleteCredentials(const QString &accountId);

Endpoint<NoReply> grantAccess(const QString &accountId, const AccessGrant &grant);
Endpoint<NoReply> revokeAccess(const QString &accountId, const AccessRevoke &revoke);
Endpoint<NoReply> requestCredentials(const QString &accountId);
Endpoint<NoReply> decideCredentialRequest(const QString &accountId, const CredentialDecision &decision);

Endpoint<QList<ActivityEvent>> events();

/// @brief Whether the requests for this account id reach that account and nothing else: false for "", "." and
/// "..", and for any id whose path the address's normalisation would turn into another one.
bool namesOnlyItsAccount(const QString &accountId);

} // namespace api::endpoints
