// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace vaultserver {

/// @brief SQLite refused a step. The HTTP layer turns it into a 500 and the transaction rolls back.
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace vaultserver
