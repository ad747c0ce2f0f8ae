// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vaultserver {

class Connection;
class ConnectionPool;
struct Person;

/// @brief People whose account was deleted lately, kept in the database. Each server remembers verified
/// tokens for up to a minute, and a deletion through one server cannot reach the memory of the others; so
/// every remembered token is checked against this table before it is trusted, and one of a person found
/// here goes back to the identity service, which refuses it once the sign-in is gone. One indexed look-up per
/// request is the price; it keeps no server in doubt for any time, needs no connection held open to hear
/// of deletions, and works alike on both stores.
class RemovedPeople
{
public:
    explicit RemovedPeople(ConnectionPool &pool);

    /// @brief The mark of the person's latest noted removal: it changes with every removal.
    std::optional<std::int64_t> latest(const std::string &uid) const;
    static std::optional<std::int64_t> latest(Connection &connection, const std::string &uid);

    /// @brief Whether the person was removed after their request's token was checked. Asked inside a write's
    /// own transaction, after the write lock: a deletion that committed meanwhile is seen there, through
    /// whichever server it ran.
    static bool removedMeanwhile(Connection &connection, const Person &person);

    /// @brief Notes the removal within the deletion's own transaction, and forgets removals old enough
    /// that no server can still remember a token of theirs.
    static void record(Connection &connection, const std::string &uid, std::int64_t now);

private:
    ConnectionPool &m_pool;
};

} // namespace vaultserver
