// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <string>

namespace vaultserver {

class Cipher;
class Connection;

/// @brief Pairs the key file with its database. The database keeps a value sealed with the key at its first
/// start; a later start with another key file fails that check and the server refuses to run, rather than
/// answering with codes it cannot compute or sealing new values with a second key.
class VaultKey
{
public:
    /// @brief The key for this database. A missing key file is created only for a database that has never
    /// had one; a missing key file for a database that has one is refused.
    [[nodiscard]] static tl::expected<std::string, std::string> unlock(Connection &connection,
                                                                       const std::string &keyFilePath);

    /// @brief Whether the database holds the value sealed with @p cipher's key. Throws a DatabaseError when
    /// it cannot be read.
    static bool sealedWith(Connection &connection, const Cipher &cipher);
};

} // namespace vaultserver
