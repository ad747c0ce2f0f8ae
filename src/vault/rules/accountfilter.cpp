// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/accountfilter.h"

namespace vault {

QString filterName(AccountFilter filter)
{
    switch (filter) {
    case AccountFilter::Work:
        return QStringLiteral("Work");
    case AccountFilter::Personal:
        return QStringLiteral("Personal");
    case AccountFilter::Shared:
        return QStringLiteral("Shared");
    case AccountFilter::AllAccounts:
        break;
    }
    return QStringLiteral("All accounts");
}

bool isSharedAccount(const api::VaultAccount &account)
{
    return !account.members.isEmpty() || account.shared;
}

bool isVisible(const api::VaultAccount &account, AccountFilter filter, const QString &searchText)
{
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
