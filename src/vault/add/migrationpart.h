// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/add/importentry.h"

#include <QString>

namespace vault {

/// @brief One QR code of Google Authenticator's export ("otpauth-migration://offline?data=…"): its place in the
/// export and the accounts it carries.
///
/// The data is the Base64 of one protocol-buffers message (a list of accounts with key bytes, name, issuer,
/// algorithm, digits, type and counter, then the version and the batch's size, index and id), read by a small
/// wire reader of our own.
struct MigrationPart
{
    int batchId = 0;
    int batchSize = 1;  ///< how many QR codes the export has, at least 1
    int batchIndex = 0; ///< this code's place among them, from 0
    ImportEntries entries;

    /// @brief Whether `text` is an export code at all, so that a scanned code goes here rather than to the setup
    /// check.
    static bool isMigrationUri(const QString &text);
    /// @brief The part a code holds, or the one sentence that says why it cannot be read.
    [[nodiscard]] static core::Result<MigrationPart> parse(const QString &text);
};

} // namespace vault
