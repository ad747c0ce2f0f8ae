// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/vaultfigures.h"

#include "vault/rules/accountfilter.h"

#include <QSet>

#include <algorithm>

namespace vault {

// Derives figures from an account list in single passes that leave the list unchanged.
int pendingRequestCount(const QList<api::VaultAccount> &accounts)
{
    int count = 0;
    for (const api::VaultAccount &account : accounts) {
        if (!account.shared)
            count += account.credentialRequests.size();
    }
    return count;
}

int sharedAccountCount(const QList<api::VaultAccount> &accounts)
{
    // Counts by the same rule as the Shared filter tab, so the two agree while no search is
    // active.
    return static_cast<int>(std::count_if(accounts.begin(), accounts.end(), isSharedAccount));
}

// The set tells whether a name was met and the list keeps the order: members a, b and then b, c
// give a, b, c.
QStringList peopleWithAccess(const QList<api::VaultAccount> &accounts)
{
    QStringList people;
    QSet<QString> seen;
    for (const api::VaultAccount &account : accounts) {
        for (const QString &member : account.members) {
            if (!seen.contains(member)) {
                seen.insert(member);
                people.append(member);
            }
        }
    }
    return people;
}

} // namespace vault
