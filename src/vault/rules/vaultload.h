// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/activityevent.h"
#include "api/requestoptions.h"
#include "api/vaultaccount.h"
#include "core/result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>

#include <functional>

namespace vault {

/// @brief One request through the dashboard's request wrapper.
using VaultRequest = std::function<QCoro::Task<core::Result<QJsonValue>>(QString path, api::RequestOptions options)>;

/// @brief What an account carries when its own code request failed for any reason but a lost sign-in.
QString codeUnavailableMessage();

/// @brief The account list with codes. Entries that came without a code get it from their own requests, a
/// dozen at a time; the list keeps its order. A 401 there fails the whole load (the person is signed out); any
/// other failure leaves only that entry without a code.
[[nodiscard]] QCoro::Task<core::Result<QList<api::VaultAccount>>> loadAccounts(VaultRequest request);

/// @brief The activity log, newest first.
[[nodiscard]] QCoro::Task<core::Result<QList<api::ActivityEvent>>> loadEvents(VaultRequest request);

} // namespace vault
