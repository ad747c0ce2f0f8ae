// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/percentencoding.h"

#include <string_view>

namespace core {

namespace {

// Escapes single code points for a given part of a URL and turns escapes back into bytes. append()
// asks inSet() whether the set holds the code point, then writes it unchanged or passes its UTF-8
// bytes one by one to appendEscapedByte(). The sets build on one another through small predicates,
// so a change to one reaches those that extend it. decode() works on bytes and does not check that
// the result is UTF-8.
bool inC0ControlSet(char32_t c)
{
    // Takes in DEL and everything beyond ASCII, which is what lets append() narrow an unescaped
    // code point to one char16_t.
    return c < 0x20 || c > 0x7E;
}

bool inQuerySet(char32_t c)
{
    return inC0ControlSet(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}

bool inPathSet(char32_t c)
{
    return inQuerySet(c) || c == '?' || c == '^' || c == '`' || c == '{' || c == '}';
}

bool inSet(char32_t c, PercentEncoding::Set set)
{
    using Set = PercentEncoding::Set;
    switch (set) {
    case Set::C0Control:
        return inC0ControlSet(c);
    case Set::Fragment:
        return inC0ControlSet(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
    case Set::Query:
        return inQuerySet(c);
    case Set::SpecialQuery:
        return inQuerySet(c) || c == '\'';
    case Set::Path:
        return inPathSet(c);
    case Set::Userinfo:
        return inPathSet(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || (c >= '[' && c <= '^') ||
               c == '|';
    }
    // A value outside the enumeration escapes everything.
    return true;
}

void appendEscapedByte(QString &out, unsigned char byte)
{
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    out += QLatin1Char('%');
    out += QLatin1Char(hexDigits[byte >> 4]);
    out += QLatin1Char(hexDigits[byte & 0xF]);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void PercentEncoding::append(QString &out, char32_t codePoint, Set set)
{
    if (!inSet(codePoint, set)) {
        out += QChar(char16_t(codePoint)); // every code point outside all sets is printable ASCII
        return;
    }
    if (codePoint < 0x80) {
        appendEscapedByte(out, codePoint);
    } else if (codePoint < 0x800) {
        // U+00E9 gives 0xC3 and 0xA9, written as %C3%A9.
        appendEscapedByte(out, 0xC0 | (codePoint >> 6));
        appendEscapedByte(out, 0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        appendEscapedByte(out, 0xE0 | (codePoint >> 12));
        appendEscapedByte(out, 0x80 | ((codePoint >> 6) & 0x3F));
        appendEscapedByte(out, 0x80 | (codePoint & 0x3F));
    } else {
        appendEscapedByte(out, 0xF0 | (codePoint >> 18));
        appendEscapedByte(out, 0x80 | ((codePoint >> 12) & 0x3F));
        appendEscapedByte(out, 0x80 | ((codePoint >> 6) & 0x3F));
        appendEscapedByte(out, 0x80 | (codePoint & 0x3F));
    }
}

QByteArray PercentEncoding::decode(QByteArrayView input)
{
    QByteArray out;
    out.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        // Both digits must lie within the input, so a "%4" at the end is copied as it stands.
        if (input[i] == '%' && i + 2 < input.size()) {
            const int high = hexValue(input[i + 1]);
            const int low = hexValue(input[i + 2]);
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                // The loop's own step passes the third character. Decoded bytes are not read
                // again: "%2541" becomes "%41", not "A".
                i += 2;
                continue;
            }
        }
        out += input[i];
    }
    return out;
}

} // namespace core
