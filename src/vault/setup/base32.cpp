// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/setup/base32.h"

namespace vault {

namespace {

// Converts between raw bytes and Base32 text, where a letter's position in this table is its
// five-bit value. Both directions shift input into a buffer from the right and take out each group
// once it is complete. decode repeats the table's order in arithmetic, so the two must change
// together.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

} // namespace

QString Base32::encode(const QByteArray &bytes)
{
    QString key;
    key.reserve((bytes.size() * 8 + 4) / 5);
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            key.append(QLatin1Char(alphabet[(buffer >> bits) & 31]));
        }
    }
    // Zeros fill the last group from the right: byte 0xFF gives 31, then 7 << 2 = 28, so "74".
    if (bits > 0)
        key.append(QLatin1Char(alphabet[(buffer << (5 - bits)) & 31]));
    return key;
}

QByteArray Base32::decode(const QString &key)
{
    QByteArray bytes;
    bytes.reserve(key.size() * 5 / 8);
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar letter : key) {
        const char16_t unit = letter.unicode();
        const int value = unit >= u'A' && unit <= u'Z'   ? unit - u'A'
                          : unit >= u'2' && unit <= u'7' ? unit - u'2' + 26
                                                         : -1;
        // One foreign character, lower case and "=" included, discards the bytes decoded so far.
        if (value < 0)
            return {};
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((buffer >> bits) & 0xff));
        }
    }
    return bytes;
}

} // namespace vault
