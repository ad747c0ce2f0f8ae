// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/connection.h"

namespace vaultserver {

/// @brief All steps of one change commit together or not at all: leaving the scope without commit() (an
/// early return, a refusal, an exception) rolls everything back.
class Transaction
{
public:
    using Kind = TransactionKind;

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
