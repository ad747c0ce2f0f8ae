// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/statement.h"

#include "storage/connection.h"

namespace vaultserver {

// Forwards to whichever Query the connection prepares, and maps SQL NULL to an empty optional in
// both directions.
Statement::Statement(Connection &connection, std::string_view sql) : m_query(connection.prepare(sql)) {}

void Statement::run()
{
    // Any rows are stepped over and dropped; an error leaves as the exception step() throws.
    while (step()) {
    }
}

std::optional<std::string> Statement::optionalText(int column) const
{
    if (m_query->isNull(column))
        return std::nullopt;
    return text(column);
}

void Statement::bindOne(int index, const std::optional<std::string> &text)
{
    if (text)
        bindOne(index, *text);
    else
        m_query->bindNull(index);
}

} // namespace vaultserver
