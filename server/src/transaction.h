// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vaultserver {

class Connection;

/// @brief All steps of one change commit together or not at all: leaving the scope without commit() (an
/// early return, a refusal, an exception) rolls everything back.
class Transaction
{
public:
    enum class Kind {
        Read,  ///< a consistent snapshot for a multi-query read
        Write, ///< takes the write lock at once, so two writers never deadlock upgrading their locks
    };

    Transaction(Connection &connection, Kind kind);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_open = true;
};

} // namespace vaultserver
