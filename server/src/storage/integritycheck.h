// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vaultserver {

class Connection;

/// @brief At start, refuses a damaged database (a DatabaseError naming @p path) before anything is served
/// from it: SQLite notices a truncated or overwritten page only when a request happens to read it.
void requireIntactDatabase(Connection &connection, const std::string &path);

} // namespace vaultserver
