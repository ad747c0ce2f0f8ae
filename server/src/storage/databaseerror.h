// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace vaultserver {

/// @brief The database refused a step. The transaction rolls back; the HTTP layer answers 503 when the
/// storage refused (full, read-only, failing to read or write, out of reach), 500 otherwise.
class DatabaseError : public std::runtime_error
{
public:
    /// Whose fault a failure is, as each backend reads its own error codes.
    enum class Fault {
        Statement, ///< the step itself (a constraint, a bug): trying again does not help
        Storage,   ///< the storage: nothing was stored, and a later try may work
    };

    explicit DatabaseError(const std::string &message, Fault fault = Fault::Statement);

    /// @brief True when the storage, not the request, is at fault: nothing was stored, and a later try may
    /// work.
    bool storageRefused() const { return m_fault == Fault::Storage; }
    Fault fault() const { return m_fault; }

private:
    Fault m_fault = Fault::Statement;
};

} // namespace vaultserver
