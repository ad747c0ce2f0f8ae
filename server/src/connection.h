// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct sqlite3;

namespace vaultserver {

/// @brief One SQLite connection, set up the way the vault needs it: WAL journal, foreign keys enforced,
/// and a wait instead of an immediate failure while another connection writes.
class Connection
{
public:
    explicit Connection(const std::string &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /// @brief Runs statements that take no parameters and return no rows.
    void execute(const char *sql);

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace vaultserver
