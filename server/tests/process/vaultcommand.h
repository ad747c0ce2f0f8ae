// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "emulatorpeople.h"
#include "vaultprocess.h"

#include <QByteArray>
#include <QStringList>

#include <nlohmann/json.hpp>

/// @brief One run of the real binary's commands (copy-database, backup) to its end.
struct VaultCommand
{
    int exitCode = -1;
    QByteArray output; ///< stdout and stderr

    /// @brief Runs `orvane-vault ARGUMENTS…` under a umask of 0, so that any file it leaves open to others
    /// shows as such.
    static VaultCommand run(const QStringList &arguments);
};

/// @brief What @p person sees of the vault through @p server: their accounts with codes, their events and
/// the credentials they may read.
nlohmann::json seenBy(const VaultProcess &server, const EmulatorPeople::Person &person);
