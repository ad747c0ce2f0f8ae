// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"

#include <QList>
#include <QStringList>

namespace vault {

/// @brief Members' requests for stored credentials that await the person's decision, over their own accounts.
int pendingRequestCount(const QList<api::VaultAccount> &accounts);

/// @brief Accounts with at least one member or shared with the person.
int sharedAccountCount(const QList<api::VaultAccount> &accounts);

/// @brief Everyone the person's accounts are shared with, each once, in order of first appearance.
QStringList peopleWithAccess(const QList<api::VaultAccount> &accounts);

} // namespace vault
