// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/migrationpart.h"

#include "vault/add/protowire.h"
#include "vault/setup/base32.h"
#include "vault/setup/setuptext.h"

#include <QCoreApplication>

namespace vault {

namespace {

const char *const unreadable = QT_TRANSLATE_NOOP(
    "MigrationPart",
    "This Google Authenticator export code could not be read. Export the accounts again and scan the new code.");

// The messages are marked for the translation template above and looked up where they are shown.
QString translated(const char *source)
{
    return QCoreApplication::translate("MigrationPart", source);
}

constexpr QStringView scheme = u"otpauth-migration://";
// A QR code holds under 3 KB; this leaves room for a text file that carries the link instead.
constexpr qsizetype maxUriLength = 64 * 1024;

// The message's field numbers.
namespace payload {
constexpr int account = 1, batchSize = 3, batchIndex = 4, batchId = 5;
}
namespace parameters {
constexpr int secret = 1, name = 2, issuer = 3, algorithm = 4, digits = 5, type = 6;
}

QString algorithmName(quint64 value)
{
    switch (value) {
    case 0: // unspecified: the app's default
    case 1:
        return QStringLiteral("SHA1");
    case 2:
        return QStringLiteral("SHA256");
    case 3:
        return QStringLiteral("SHA512");
    case 4:
        return QStringLiteral("MD5");
    default:
        return QString::number(value);
    }
}

QString digitCount(quint64 value)
{
    return value == 0 || value == 1 ? QStringLiteral("6") : value == 2 ? QStringLiteral("8") : QStringLiteral("?");
}

QString typeName(quint64 value)
{
    return value == 1                 ? QStringLiteral("hotp")
           : value == 0 || value == 2 ? QStringLiteral("totp")
                                      : QStringLiteral("unknown");
}

std::optional<ImportEntry> readAccount(const QByteArray &message)
{
    ExportedAccount account;
    ProtoWire wire(message);
    while (const auto field = wire.next()) {
        const bool bytes = field->kind == ProtoWire::Kind::Bytes;
        const bool varint = field->kind == ProtoWire::Kind::Varint;
        if (field->number == parameters::secret && bytes)
            account.secret = Base32::encode(field->bytes);
        else if (field->number == parameters::name && bytes)
            account.label = QString::fromUtf8(field->bytes);
        else if (field->number == parameters::issuer && bytes)
            account.issuer = QString::fromUtf8(field->bytes);
        else if (field->number == parameters::algorithm && varint)
            account.algorithm = algorithmName(field->varint);
        else if (field->number == parameters::digits && varint)
            account.digits = digitCount(field->varint);
        else if (field->number == parameters::type && varint)
            account.type = typeName(field->varint);
    }
    if (wire.failed())
        return std::nullopt;
    return ImportCheck::fromExport(account);
}

std::optional<QByteArray> dataParameter(const QString &text)
{
    const qsizetype query = text.indexOf(u'?');
    if (query < 0 || QStringView(text).left(query).compare(u"otpauth-migration://offline", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    std::optional<QByteArray> data;
    for (const auto &pair : SetupText::formPairs(QStringView(text).mid(query + 1))) {
        if (pair.name != u"data")
            continue;
        if (data)
            return std::nullopt;
        // formPairs read "+" as a space; in Base64 it is a digit.
        QString value = pair.value;
        value.replace(u' ', u'+');
        const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        data = *decoded;
    }
    return data;
}

} // namespace

bool MigrationPart::isMigrationUri(const QString &text)
{
    return SetupText::trimWhiteSpace(text).startsWith(scheme, Qt::CaseInsensitive);
}

core::Result<MigrationPart> MigrationPart::parse(const QString &text)
{
    if (text.size() > maxUriLength)
        return core::fail(translated(unreadable));
    const std::optional<QByteArray> data = dataParameter(SetupText::trimWhiteSpace(text));
    if (!data)
        return core::fail(translated(unreadable));

    MigrationPart part;
    ProtoWire wire(*data);
    while (const auto field = wire.next()) {
        if (field->number == payload::account && field->kind == ProtoWire::Kind::Bytes) {
            std::optional<ImportEntry> entry = readAccount(field->bytes);
            if (!entry)
                return core::fail(translated(unreadable));
            part.entries.append(std::move(*entry));
        } else if (field->kind == ProtoWire::Kind::Varint) {
            // int32 fields: a negative value arrives as a ten-byte varint of its two's complement. No export
            // spans anywhere near a thousand codes, so larger places are malformed.
            const auto value = qint64(field->varint);
            const int place = value >= 0 && value <= 1000 ? int(value) : -1;
            if (field->number == payload::batchSize)
                part.batchSize = place;
            else if (field->number == payload::batchIndex)
                part.batchIndex = place;
            else if (field->number == payload::batchId)
                part.batchId = int(value);
        }
    }
    // An export of one code may leave the batch fields out; anything else must place the code inside its batch.
    if (wire.failed() || part.batchSize < 1 || part.batchIndex < 0 || part.batchIndex >= part.batchSize)
        return core::fail(translated(unreadable));
    return part;
}

} // namespace vault
