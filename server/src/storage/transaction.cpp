// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/transaction.h"

#include "storage/databaseerror.h"

namespace vaultserver {

Transaction::Transaction(Connection &connection, Kind kind) : m_connection(connection)
{
    m_connection.begin(kind);
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_connection.execute("ROLLBACK");
    } catch (const DatabaseError &) {
        // SQLite has already rolled back after the error that brought us here; a PostgreSQL connection
        // that is gone is dropped by the pool.
    }
}

void Transaction::commit()
{
    m_connection.execute("COMMIT");
    m_open = false;
}

} // namespace vaultserver
