// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/databaseerror.h"

namespace vaultserver {

// Hands the message to what() and keeps the fault for storageRefused().
DatabaseError::DatabaseError(const std::string &message, Fault fault) : std::runtime_error(message), m_fault(fault) {}

} // namespace vaultserver
