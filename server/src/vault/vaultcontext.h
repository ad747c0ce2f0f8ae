// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"

namespace vaultserver {

class Cipher;
class ConnectionPool;

/// @brief What every vault operation works with: the database, the key for secret fields, and the time.
struct VaultContext
{
    ConnectionPool &pool;
    const Cipher &cipher;
    Clock clock;
};

} // namespace vaultserver
