// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code a setup key gives, computed here, apart from the server, to check what the client shows.

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QString>
#include <QtEndian>

namespace testsupport {

inline QByteArray base32Decoded(const QString &key)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar letter : key) {
        buffer = (buffer << 5) | static_cast<quint32>(alphabet.indexOf(letter));
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return bytes;
}

/// RFC 6238 with HMAC-SHA-1 and six digits, for the period that ends at `expiresAt`.
inline QString expectedCode(const QString &key, qint64 expiresAt)
{
    const quint64 counter = static_cast<quint64>(expiresAt / 30'000 - 1);
    QByteArray message(8, '\0');
    qToBigEndian(counter, message.data());
    const QByteArray mac = QMessageAuthenticationCode::hash(message, base32Decoded(key), QCryptographicHash::Sha1);
    const int offset = mac.at(19) & 0x0f;
    const quint32 binary = (quint32(mac.at(offset) & 0x7f) << 24) | (quint32(quint8(mac.at(offset + 1))) << 16) |
                           (quint32(quint8(mac.at(offset + 2))) << 8) | quint32(quint8(mac.at(offset + 3)));
    return QStringLiteral("%1").arg(binary % 1'000'000, 6, 10, QLatin1Char('0'));
}

} // namespace testsupport
