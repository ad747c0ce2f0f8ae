// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/databaseerror.h"

#include <string>

namespace vaultserver {

/// @brief The error SQLite reported with the (extended) result code @p code.
DatabaseError sqliteFailure(const std::string &message, int code);

} // namespace vaultserver
