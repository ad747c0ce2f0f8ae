// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <string>

namespace vaultserver {

class Connection;

/// @brief Pairs the key file with its database. The database keeps a value sealed with the key at its first
/// start; a later start with another key file fails that check and the server refuses to run, rather than
/// answering with codes it cannot compute or sealing new values with a second key.
class VaultKey
{
public:
    /// @brief The key for this database. A missing key file is created only for a database that has never
    /// had one; a missing key file for a database that has one is refused.
    static tl::expected<std::string, std::string> unlock(Connection &connection, const std::string &keyFilePath);
};

} // namespace vaultserver
