// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace vaultserver {

/// @brief SQLite refused a step. The transaction rolls back; the HTTP layer answers 503 when the storage
/// refused (full, read-only, failing to read or write), 500 otherwise.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const std::string &message, int sqliteCode = 0);

    /// @brief True when the disk, not the request, is at fault: nothing was stored, and a later try may work.
    bool storageRefused() const;
    /// @brief SQLite's extended result code; 0 when the failure was not SQLite's.
    int sqliteCode() const { return m_sqliteCode; }

private:
    int m_sqliteCode;
};

} // namespace vaultserver
