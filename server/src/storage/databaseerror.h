// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vaultserver {

/// @brief The database refused a step. The transaction rolls back; the HTTP layer answers 503 when the
/// storage refused (full, read-only, failing to read or write, out of reach), 500 otherwise.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const std::string &message, int sqliteCode = 0);
    /// @brief A failure PostgreSQL reported with the SQLSTATE @p state.
    static DatabaseError fromPostgres(const std::string &message, std::string_view state);

    /// @brief True when the storage, not the request, is at fault: nothing was stored, and a later try may
    /// work.
    bool storageRefused() const { return m_storageRefused; }
    /// @brief SQLite's extended result code; 0 when the failure was not SQLite's.
    int sqliteCode() const { return m_sqliteCode; }

private:
    int m_sqliteCode = 0;
    bool m_storageRefused = false;
};

} // namespace vaultserver
