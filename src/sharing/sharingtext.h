// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/accesslevel.h"
#include "api/storedcredentials.h"
#include "api/vaultaccount.h"

#include <QString>

/// The texts and rules of sharing and stored credentials that depend only on the records: what a row, a card
/// or a person shows, and what may be sent.
namespace sharing {

/// @brief The label every selector and summary gives a level: "Tokens only" or "Tokens + credentials".
QString accessLevelLabel(api::AccessLevel level);

/// @brief A row of the Shared access page: the account's access summary and its row button.
struct AccessSummary
{
    QString summary;
    QString button;
};
AccessSummary accessSummary(const api::VaultAccount &account);

/// @brief The bold part of the pending line (the count, " pending credential ", "request" or "requests");
/// empty when nothing is pending.
QString pendingRequestsHeadline(int count);

/// @brief How the rail shows a person: the name (the address before its first "@", "." and "_" as spaces),
/// the two-letter avatar, and the line "N shared account(s)".
QString personName(const QString &email);
QString personInitials(const QString &email);
QString sharedAccountsLine(int count);

/// @brief The address a grant sends: trimmed and lower-cased.
QString grantAddress(const QString &typed);
/// @brief Whether a grant to `typed` would give the account to its own owner (when the record names one).
bool isOwnerAddress(const api::VaultAccount &account, const QString &typed);

/// @brief The status line of an account's card on the Manage credentials page.
QString credentialsStatus(const api::VaultAccount &account);
/// @brief Whether the account's lower-cased name, a space and its login contain the lower-cased search text.
bool matchesCredentialsSearch(const api::VaultAccount &account, const QString &searchText);
/// @brief Whether a form holds anything worth saving: a username or notes beyond spaces, or any password
/// (one space is a password).
bool hasSomethingToSave(const api::StoredCredentials &form);

} // namespace sharing
