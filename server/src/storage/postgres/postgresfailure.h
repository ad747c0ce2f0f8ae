// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/databaseerror.h"

#include <string>
#include <string_view>

struct pg_conn;
struct pg_result;

namespace vaultserver {

/// @brief The error of a failed command (@p result may be null when none came back) or connection.
DatabaseError postgresFailure(pg_conn *db, const pg_result *result);
/// @brief A failure PostgreSQL reported with the SQLSTATE @p state.
DatabaseError postgresFailure(const std::string &message, std::string_view state);

} // namespace vaultserver
