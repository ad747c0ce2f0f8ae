// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"

#include <QList>
#include <QString>

namespace vault {

/// @brief The Accounts page's filter tabs, in the order they are shown.
enum class AccountFilter { AllAccounts, Work, Personal, Shared };

inline constexpr AccountFilter accountFilters[] = {AccountFilter::AllAccounts, AccountFilter::Work,
                                                   AccountFilter::Personal, AccountFilter::Shared};

/// @brief The tab's name, which is also the category it matches for "Work" and "Personal".
QString filterName(AccountFilter filter);

/// @brief Shared either way: the owner gave someone access, or someone shared it with the person.
bool isSharedAccount(const api::VaultAccount &account);

/// @brief Whether the account passes the filter and the search. The search is a plain, case-insensitive
/// substring of the name and login joined by one space; it is not trimmed, and an empty one matches all.
bool isVisible(const api::VaultAccount &account, AccountFilter filter, const QString &searchText);

/// @brief The accounts that pass the filter and the search, in the list's order.
QList<api::VaultAccount> visibleAccounts(const QList<api::VaultAccount> &accounts, AccountFilter filter,
                                         const QString &searchText);

} // namespace vault
