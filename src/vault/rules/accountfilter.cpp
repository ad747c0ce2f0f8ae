// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/accountfilter.h"

#include <QCoreApplication>

namespace vault {

// Decides which accounts stay in the list for a filter tab and a search text. visibleAccounts puts
// each entry through isVisible, which tests the search first and the tab second, so an account
// must pass both. The Shared tab goes by isSharedAccount, which looks at members and a flag, not
// at the category.
QString filterName(AccountFilter filter)
{
    switch (filter) {
    case AccountFilter::Work:
        //: Filter tab: the accounts filed under Work.
        return QCoreApplication::translate("AccountFilter", "Work");
    case AccountFilter::Personal:
        //: Filter tab: the accounts filed under Personal.
        return QCoreApplication::translate("AccountFilter", "Personal");
    case AccountFilter::Shared:
        //: Filter tab: the accounts shared with or by the person.
        return QCoreApplication::translate("AccountFilter", "Shared");
    // Leaves the switch for the return below, which also names a value that has no case of its
    // own.
    case AccountFilter::AllAccounts:
        break;
    }
    return QCoreApplication::translate("AccountFilter", "All accounts");
}

bool isSharedAccount(const api::VaultAccount &account)
{
    return !account.members.isEmpty() || account.shared;
}

bool isVisible(const api::VaultAccount &account, AccountFilter filter, const QString &searchText)
{
    // The joining space lets one search run across both fields: name "GitHub" and login "ann" give
    // "github ann", which "hub a" matches.
    const QString haystack = (account.name + QLatin1Char(' ') + account.login).toLower();
    if (!haystack.contains(searchText.toLower()))
        return false;
    switch (filter) {
    case AccountFilter::AllAccounts:
        return true;
    case AccountFilter::Shared:
        return isSharedAccount(account);
    case AccountFilter::Work:
    case AccountFilter::Personal:
        break;
    }
    return account.category == filterName(filter);
}

QList<api::VaultAccount> visibleAccounts(const QList<api::VaultAccount> &accounts, AccountFilter filter,
                                         const QString &searchText)
{
    QList<api::VaultAccount> visible;
    for (const api::VaultAccount &account : accounts) {
        if (isVisible(account, filter, searchText))
            visible.append(account);
    }
    return visible;
}

} // namespace vault
