// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/exportfile.h"

#include "vault/add/migrationpart.h"
#include "vault/setup/setuptext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace vault {

namespace {

namespace message {
// Turns the bytes of an exported file into import entries, or into one message that refuses the
// whole file. ExportFile::read() picks a reader from the content: a JSON object is told apart by
// its top-level keys, and other text is read line by line. The JSON readers copy each account's
// fields as text into an ExportedAccount, and ImportCheck judges them, so the rules for a single
// account are not kept here. The messages below are stored untranslated and pass through
// translated() when a failure is built.
const char *const unknownKind = QT_TRANSLATE_NOOP(
    "ExportFile",
    "This file is not an export Orvane can read. Choose a text file of otpauth:// links, or a plain Aegis or 2FAS "
    "export.");
const char *const tooLarge = QT_TRANSLATE_NOOP("ExportFile", "This file is too large to be an authenticator export.");
const char *const empty = QT_TRANSLATE_NOOP("ExportFile", "This file holds no authenticator accounts.");
const char *const aegisEncrypted = QT_TRANSLATE_NOOP(
    "ExportFile", "This Aegis export is encrypted. In Aegis, open Settings, Import & Export, choose Export, turn off "
                  "“Encrypt the vault”, and import the file it saves.");
const char *const twoFasEncrypted = QT_TRANSLATE_NOOP(
    "ExportFile",
    "This 2FAS export is protected by a password. In 2FAS, open Settings, 2FAS Backup, choose Export to file, "
    "leave the password empty, and import the file it saves.");
} // namespace message

// The messages are marked for the translation template above and looked up where they are shown.
QString translated(const char *source)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
    // and gives back the English source.
    return QCoreApplication::translate("ExportFile", source);
}

QString text(const QJsonObject &object, const char *member)
{
    // Exports may write a value as a number or as a string: 30 and "30" both give "30". A missing
    // member, or one of another type such as null, gives an empty string.
    const QJsonValue value = object.value(QLatin1String(member));
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

QString number(const QJsonObject &object, const char *member, const QString &absent)
{
    // Only a missing key gets the default. A key present with null yields an empty string, which
    // is then left to the import check.
    return object.contains(QLatin1String(member)) ? text(object, member) : absent;
}

// Aegis: {"header": {"slots": …, "params": …}, "db": {"entries": [{"type", "name", "issuer", "info": {"secret",
// "algo", "digits", "period"}}]}}. Encrypted, its header carries key slots and "db" is a Base64 string.
[[nodiscard]] core::Result<ImportEntries> readAegis(const QJsonObject &root)
{
    const QJsonObject header = root.value(QLatin1String("header")).toObject();
    // Either sign is enough, and a null "slots" does not count as one. Without this test a Base64
    // "db" would turn into an empty object, and the person would be told that the file holds no
    // accounts.
    if (root.value(QLatin1String("db")).isString() || header.value(QLatin1String("slots")).isArray())
        return core::fail(translated(message::aegisEncrypted));
    ImportEntries entries;
    for (const QJsonValue &value :
         root.value(QLatin1String("db")).toObject().value(QLatin1String("entries")).toArray()) {
        // An element that is not an object becomes an empty one and still goes to the check with
        // blank fields, rather than being dropped silently.
        const QJsonObject entry = value.toObject();
        const QJsonObject info = entry.value(QLatin1String("info")).toObject();
        ExportedAccount account;
        account.type = text(entry, "type");
        account.label = text(entry, "name");
        account.issuer = text(entry, "issuer");
        account.secret = text(info, "secret");
        // The third argument is the default that ExportedAccount was built with, so an absent key
        // leaves the field unchanged.
        account.algorithm = number(info, "algo", account.algorithm);
        account.digits = number(info, "digits", account.digits);
        account.period = number(info, "period", account.period);
        entries.append(ImportCheck::fromExport(account));
    }
    return entries;
}

// 2FAS: {"schemaVersion", "services": [{"name", "secret", "otp": {"account", "issuer", "digits", "period",
// "algorithm", "tokenType"}}]}. Protected by a password, "services" is empty and "servicesEncrypted" holds them.
[[nodiscard]] core::Result<ImportEntries> readTwoFas(const QJsonObject &root)
{
    // Tested before "services", whose empty list would otherwise be reported as a file without
    // accounts. An absent or empty member means the export is plain.
    if (!root.value(QLatin1String("servicesEncrypted")).toString().isEmpty())
        return core::fail(translated(message::twoFasEncrypted));
    ImportEntries entries;
    for (const QJsonValue &value : root.value(QLatin1String("services")).toArray()) {
        const QJsonObject service = value.toObject();
        const QJsonObject otp = service.value(QLatin1String("otp")).toObject();
        ExportedAccount account;
        account.type = otp.contains(QLatin1String("tokenType")) ? text(otp, "tokenType") : account.type;
        account.label = text(otp, "account");
        // The service's own name stands in for a missing or empty issuer: name "Mail" without an
        // issuer in "otp" gives the issuer "Mail".
        account.issuer = text(otp, "issuer").isEmpty() ? text(service, "name") : text(otp, "issuer");
        account.secret = text(service, "secret");
        account.algorithm = number(otp, "algorithm", account.algorithm);
        account.digits = number(otp, "digits", account.digits);
        account.period = number(otp, "period", account.period);
        entries.append(ImportCheck::fromExport(account));
    }
    return entries;
}

// One otpauth URI per line; blank lines and lines starting with "#" are skipped. A Google Authenticator export
// link on a line brings the accounts of its part.
[[nodiscard]] core::Result<ImportEntries> readUriList(const QString &content)
{
    ImportEntries entries;
    bool sawUri = false;
    for (const QStringView line : QStringView(content).split(u'\n')) {
        const QString trimmed = SetupText::trimWhiteSpace(line);
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (MigrationPart::isMigrationUri(trimmed)) {
            const core::Result<MigrationPart> part = MigrationPart::parse(trimmed);
            // An unreadable export link refuses the whole file, whereas the result for any other
            // line is added to the list whatever the line holds.
            if (!part)
                return tl::unexpected(part.error());
            entries.append(part->entries);
        } else {
            entries.append(ImportCheck::fromUri(trimmed));
        }
        sawUri = sawUri || trimmed.startsWith(QLatin1String("otpauth"), Qt::CaseInsensitive);
    }
    // A file of which no line even starts like a setup link is some other file, not a list of refusals.
    if (!sawUri)
        return core::fail(entries.isEmpty() ? translated(message::empty) : translated(message::unknownKind));
    return entries;
}

} // namespace

core::Result<ImportEntries> ExportFile::read(const QByteArray &content)
{
    // Checked before any parsing. A file of exactly 4 MiB, 4194304 bytes, still passes.
    if (content.size() > maxSize)
        return core::fail(translated(message::tooLarge));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    // Starts as a failure because the reader is chosen below; each branch that does not return
    // replaces it.
    core::Result<ImportEntries> entries = tl::unexpected(core::AppError{});
    if (document.isObject()) {
        const QJsonObject root = document.object();
        // Both keys are required for Aegis, while either of the two 2FAS keys will do, so that a
        // protected export reaches its own message.
        if (root.contains(QLatin1String("db")) && root.contains(QLatin1String("header")))
            entries = readAegis(root);
        else if (root.contains(QLatin1String("services")) || root.contains(QLatin1String("servicesEncrypted")))
            entries = readTwoFas(root);
        else
            return core::fail(translated(message::unknownKind));
    } else if (content.trimmed().startsWith('{') || content.trimmed().startsWith('[')) {
        // A JSON array or a damaged JSON file ends here instead of being taken for a list of
        // links.
        return core::fail(translated(message::unknownKind));
    } else {
        const QString decoded = QString::fromUtf8(content);
        // Decoding puts the replacement character where bytes are not valid UTF-8, and a zero byte
        // points to binary data or UTF-16, so neither is split into lines.
        if (decoded.contains(QChar::ReplacementCharacter) || content.contains('\0'))
            return core::fail(translated(message::unknownKind));
        entries = readUriList(decoded);
    }
    // Covers every reader, for example an Aegis file whose "entries" is missing. A failed result
    // skips this and keeps its own message.
    if (entries && entries->isEmpty())
        return core::fail(translated(message::empty));
    return entries;
}

QStringList ExportFile::nameFilters()
{
    // The second filter lets a file with any other ending be chosen, since read() goes by the
    // content alone.
    return {QCoreApplication::translate("ExportFile", "Authenticator exports (*.txt *.json *.2fas)"),
            QCoreApplication::translate("ExportFile", "All files (*)")};
}

} // namespace vault
