// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/newaccount.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace vault {

/// @brief One account found in an export from another authenticator, checked by the setup rules.
///
/// `service` and `login` are what the review list shows, read from the export as it stands even when the entry
/// is refused; the key appears only inside `setup`, which holds the account to send or the refusal.
struct ImportEntry
{
    QString service;
    QString login;
    core::Result<api::NewAccount> setup;
};

using ImportEntries = QList<ImportEntry>;

/// @brief An account of an export as that export describes it, before any rule has looked at it.
struct ExportedAccount
{
    QString type = QStringLiteral("totp"); ///< "totp", "hotp" or whatever else the export names
    QString label;                         ///< the otpauth label: "Service:login" or "login"
    QString issuer;
    QString secret; ///< the key as Base32 text
    QString algorithm = QStringLiteral("SHA1");
    QString digits = QStringLiteral("6");
    QString period = QStringLiteral("30");
};

/// @brief The setup rules for imported accounts: every account goes through exactly the checks of a scanned
/// otpauth URI and then those of saving the review form, and gets the first check's message when it fails.
class ImportCheck
{
public:
    /// @brief One line of an otpauth URI list, or a scanned code's text.
    static ImportEntry fromUri(const QString &uri);
    /// @brief An account of an export in fields; it is written as the otpauth URI it stands for and checked so.
    static ImportEntry fromExport(const ExportedAccount &account);
    /// @brief The otpauth URI an exported account stands for.
    static QString uriFor(const ExportedAccount &account);
};

} // namespace vault
