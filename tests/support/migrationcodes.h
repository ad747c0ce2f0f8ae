// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Google Authenticator export codes ("otpauth-migration://offline?data=…") written here, apart from the
// client's reader, from the message's published field numbers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace testsupport {

// Encodes accounts as a protobuf message by hand and wraps it into an export link. The wire
// helpers turn numbers and byte strings into tagged fields, migrationPayload nests one field 1 per
// account and appends the batch fields, and migrationUri puts the Base64 of the result into the
// link. A test can also hand migrationUri a payload of its own, to link to bytes that no account
// list would give.
struct MigrationAccount
{
    QByteArray secret;
    QString name; ///< the label: "Service:login" or "login"
    QString issuer;
    int algorithm = 1; ///< 1 SHA1, 2 SHA256, 3 SHA512, 4 MD5
    int digits = 1;    ///< 1 six, 2 eight
    int type = 2;      ///< 1 HOTP, 2 TOTP
};

namespace wire {

inline QByteArray varint(quint64 value)
{
    QByteArray bytes;
    do {
        const auto low = quint8(value & 0x7f);
        value >>= 7;
        // The high bit says that more bytes follow: 300 gives 0xAC, then 0x02. Testing at the end
        // of the loop gives 0 its single byte.
        bytes.append(char(value ? low | 0x80 : low));
    } while (value);
    return bytes;
}

inline QByteArray number(int field, quint64 value)
{
    return varint(quint64(field) << 3) + varint(value);
}

inline QByteArray bytes(int field, const QByteArray &content)
{
    // Wire type 2 is length-delimited: field 1 gets the tag 0x0A. The length counts bytes, so text
    // has to be UTF-8 already.
    return varint((quint64(field) << 3) | 2) + varint(quint64(content.size())) + content;
}

} // namespace wire

inline QByteArray migrationPayload(const QList<MigrationAccount> &accounts, int batchSize, int batchIndex, int batchId)
{
    QByteArray message;
    for (const MigrationAccount &account : accounts) {
        const QByteArray parameters = wire::bytes(1, account.secret) + wire::bytes(2, account.name.toUtf8()) +
                                      wire::bytes(3, account.issuer.toUtf8()) + wire::number(4, account.algorithm) +
                                      wire::number(5, account.digits) + wire::number(6, account.type) +
                                      wire::number(7, 0);
        message += wire::bytes(1, parameters);
    }
    return message + wire::number(2, 1) + wire::number(3, quint64(batchSize)) + wire::number(4, quint64(batchIndex)) +
           wire::number(5, quint64(batchId));
}

inline QString migrationUri(const QByteArray &payload)
{
    // Base64 can hold +, / and =, which a query may read differently, so they go in as %2B, %2F
    // and %3D.
    return QStringLiteral("otpauth-migration://offline?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(payload.toBase64())));
}

inline QString migrationUri(const QList<MigrationAccount> &accounts, int batchSize = 1, int batchIndex = 0,
                            int batchId = 7)
{
    return migrationUri(migrationPayload(accounts, batchSize, batchIndex, batchId));
}

} // namespace testsupport
