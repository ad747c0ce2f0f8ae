// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every reader of another authenticator's export promises, whatever bytes it is given: each account it
// finds is either refused with one of the setup rules' sentences or comes out as an account the review form
// would save unchanged; a whole input it cannot read is refused with one of the readers' sentences.

#include "vault/add/exportfile.h"
#include "vault/setup/setuptext.h"
#include "vault/setup/setupvalidation.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace importfuzz {

// Checks what the export readers return and aborts the process on the first broken promise, which
// is how a fuzzer learns of a failing input. checkFile sends the bytes through
// vault::ExportFile::read, checkEntries tells a refused input from a list of accounts, and
// checkEntry tests each account in that list. Refusals are compared word for word with the two
// message lists. Lists and functions are inline, so several source files can include them.
inline void require(bool condition, const char *promise)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// The texts a single account may be refused with. They must match the rules' messages exactly, so
// rewording one there without changing it here makes the fuzzers abort.
inline const QStringList entryMessages{
    QStringLiteral("Use a valid Base32 setup key (letters A–Z and digits 2–7)."),
    QStringLiteral("Use a valid Base32 setup key between 16 and 128 characters."),
    QStringLiteral("The setup key has invalid Base32 padding bits. Check the full key."),
    QStringLiteral("The setup key has invalid Base32 padding."),
    QStringLiteral("This is not a valid authenticator QR code. Scan an otpauth setup QR or enter its key manually."),
    QStringLiteral("Counter-based HOTP is not supported. Use a TOTP authenticator setup."),
    QStringLiteral("This QR contains unsupported or duplicate authenticator settings."),
    QStringLiteral("This setup uses unsupported code settings. Orvane supports SHA-1, 6-digit codes that refresh "
                   "every 30 seconds."),
    QStringLiteral("The QR service names disagree. Use the original setup QR or enter the details manually."),
    QStringLiteral("Enter the service or platform name (up to 60 characters)."),
    QStringLiteral("Enter a username, email, or account label (up to 255 characters)."),
};

inline void checkEntry(const vault::ImportEntry &entry)
{
    // A refusal ends the check here, since everything below reads the account that a refused entry
    // does not have.
    if (!entry.setup) {
        require(entryMessages.contains(entry.setup.error().message), "a refused account has a setup rule's message");
        return;
    }
    const api::NewAccount &account = *entry.setup;
    require(account.type == u"totp" && account.algorithm == u"SHA1" && account.digits == 6 && account.period == 30,
            "an account has the fixed code settings");
    require(account.category == u"Work", "an imported account starts in Work");
    require(entry.service == account.name && entry.login == account.login, "the list shows the account's names");
    // QString::size() counts UTF-16 code units, so a character outside the Basic Multilingual
    // Plane, such as most emoji, takes two of the 60.
    require(!account.name.isEmpty() && account.name.size() <= 60, "a name has 1 to 60 code units");
    require(!account.login.isEmpty() && account.login.size() <= 255, "a login has 1 to 255 code units");
    require(!vault::SetupText::containsControl(account.name) && !vault::SetupText::containsControl(account.login),
            "no control character in a name or login");
    // The account's own four text fields go through the manual-entry rules again, and the result
    // is compared as a whole. A name, login or key that those rules would still alter, or refuse,
    // breaks the promise.
    const auto saved =
        vault::SetupValidation::normaliseManualEntry({account.name, account.login, account.secret, account.category});
    require(saved && *saved == account, "the review form would save the account unchanged");
}

inline void checkEntries(const core::Result<vault::ImportEntries> &entries, const QStringList &inputMessages)
{
    if (!entries) {
        require(inputMessages.contains(entries.error().message), "an unreadable input has a reader's message");
        return;
    }
    // An empty list passes, as nothing here asks for at least one account.
    for (const vault::ImportEntry &entry : *entries)
        checkEntry(entry);
}

// The migration fuzzer checks refused codes against this list too, so each of these sentences
// would pass there.
inline const QStringList fileMessages{
    QStringLiteral("This file is not an export Orvane can read. Choose a text file of otpauth:// links, or a plain "
                   "Aegis or 2FAS export."),
    QStringLiteral("This file is too large to be an authenticator export."),
    QStringLiteral("This file holds no authenticator accounts."),
    QStringLiteral("This Aegis export is encrypted. In Aegis, open Settings, Import & Export, choose Export, turn off "
                   "“Encrypt the vault”, and import the file it saves."),
    QStringLiteral("This 2FAS export is protected by a password. In 2FAS, open Settings, 2FAS Backup, choose Export "
                   "to file, leave the password empty, and import the file it saves."),
    QStringLiteral("This Google Authenticator export code could not be read. Export the accounts again and scan the "
                   "new code."),
};

/// @brief Reads `content` as an export file, then again inside `before` and `after`, which keep the mutations
/// inside one format.
inline void checkFile(const QByteArray &content, const QByteArray &before = {}, const QByteArray &after = {})
{
    checkEntries(vault::ExportFile::read(content), fileMessages);
    // Arbitrary bytes seldom form a whole export, so this pass puts them where the entries belong:
    // inside the Aegis wrapper, the content {} ends up as "entries":[{}]}}. An empty `before`
    // skips the pass, whatever `after` holds.
    if (!before.isEmpty())
        checkEntries(vault::ExportFile::read(before + content + after), fileMessages);
}

} // namespace importfuzz
