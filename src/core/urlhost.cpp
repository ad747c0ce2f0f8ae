// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/urlhost.h"

#include "core/percentencoding.h"

#include <QList>

#include <idn2.h>

#include <algorithm>
#include <array>
#include <memory>

namespace core {

namespace {

using Ipv6Address = std::array<quint16, 8>;

// Tested directly on opaque hosts, and as part of the stricter domain check below. "%" is not
// listed, so an opaque host may keep its percent escapes.
bool isForbiddenHostCodePoint(QChar c)
{
    switch (c.unicode()) {
    case 0x00:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
        return true;
    default:
        return false;
    }
}

// Domains are tested after percent-decoding, so a "%" seen here is one that decoding left behind:
// "a%2541" decodes once to "a%41" and fails.
bool isForbiddenDomainCodePoint(QChar c)
{
    return isForbiddenHostCodePoint(c) || c.unicode() < 0x20 || c == u'%' || c.unicode() == 0x7F;
}

// Gives -1 for anything that is not a hex digit. The IPv4 code uses it for every radix and rejects
// digits that are too large itself.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One dotted part of an IPv4 address: decimal, octal after a leading "0", hexadecimal after "0x".
// Values saturate above 2^32 because every larger value fails the same way.
std::optional<quint64> parseIpv4Number(QStringView input)
{
    if (input.isEmpty())
        return std::nullopt;
    int radix = 10;
    // The "0x" test has to come before the "0" test, or "0x10" would be read as octal and fail at
    // the "x". A bare "0x" leaves no digits and counts as 0, a lone "0" stays decimal, "010" is 8,
    // and "08" fails because 8 is not an octal digit.
    if (input.size() >= 2 && (input.startsWith(u"0x") || input.startsWith(u"0X"))) {
        input = input.mid(2);
        radix = 16;
    } else if (input.size() >= 2 && input.startsWith(u'0')) {
        input = input.mid(1);
        radix = 8;
    }
    // The cap is above the limit of even a one-part address, and 2^33 * 16 + 15 still fits in 64
    // bits, so the product cannot overflow. The loop goes on after saturating, so that a bad digit
    // further along is still noticed.
    constexpr quint64 saturated = quint64(1) << 33;
    quint64 value = 0;
    for (const QChar c : input) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        value = std::min(value * radix + digit, saturated);
    }
    return value;
}

// Decides whether a domain must be read as an IPv4 address, so that "1.2.3.999" fails instead of becoming
// a domain name.
bool endsInANumber(QStringView domain)
{
    QList<QStringView> parts = domain.split(u'.');
    // One trailing dot is ignored, so "1.2.3.4." is still an address. An empty domain splits into
    // a single empty part and is no number.
    if (parts.last().isEmpty()) {
        if (parts.size() == 1)
            return false;
        parts.removeLast();
    }
    const QStringView last = parts.last();
    if (!last.isEmpty() && std::all_of(last.begin(), last.end(), isAsciiDigit))
        return true;
    return parseIpv4Number(last).has_value();
}

// Expects a domain that endsInANumber() accepted; from there on a failure means the whole host is
// invalid.
std::optional<quint32> parseIpv4(QStringView input)
{
    QList<QStringView> parts = input.split(u'.');
    if (parts.last().isEmpty() && parts.size() > 1)
        parts.removeLast();
    if (parts.size() > 4)
        return std::nullopt;
    QList<quint64> numbers;
    for (const QStringView part : parts) {
        const auto number = parseIpv4Number(part);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    // The last part fills all the bytes the earlier ones leave over, so its limit is 256^(5 -
    // number of parts). With four parts that is 256; in "127.1" it is 2^24, and the result is
    // 127.0.0.1. `numbers` no longer holds the last part here, hence the + 1.
    const quint64 last = numbers.takeLast();
    if (last >= (quint64(1) << (8 * (5 - (numbers.size() + 1)))))
        return std::nullopt;
    quint64 address = last;
    // The earlier parts are one byte each, placed from the top down: in "127.1" the 127 is shifted
    // left by 24 bits.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (numbers[i] > 255)
            return std::nullopt;
        address += numbers[i] << (8 * (3 - i));
    }
    return quint32(address);
}

QString serializeIpv4(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// The Standard's IPv6 parser, including "::" compression and a trailing embedded IPv4 address.
std::optional<Ipv6Address> parseIpv6(QStringView input)
{
    // Must start as zeros: pieces covered by "::" are never written, and the embedded IPv4 code
    // builds its pieces on top of the old value.
    Ipv6Address address{};
    int pieceIndex = 0;
    std::optional<int> compress;
    qsizetype pointer = 0;
    // Past the end reads as NUL, which matches none of the characters looked for below.
    const auto at = [&](qsizetype i) { return i < input.size() ? input[i] : QChar(); };
    const auto atEnd = [&] { return pointer >= input.size(); };

    // An address may start with a colon only as "::". The compression takes up one piece itself,
    // so `compress` is the index of the piece after it, here 1.
    if (at(pointer) == u':') {
        if (at(pointer + 1) != u':')
            return std::nullopt;
        pointer += 2;
        compress = ++pieceIndex;
    }
    while (!atEnd()) {
        if (pieceIndex == 8)
            return std::nullopt;
        // The colon after a piece is consumed along with that piece, so one found here is the
        // second of a "::". Only one compression is allowed, since two would leave their lengths
        // open.
        if (at(pointer) == u':') {
            if (compress)
                return std::nullopt;
            ++pointer;
            compress = ++pieceIndex;
            continue;
        }
        // Reads at most four digits. A fifth is neither a colon nor the end and fails below.
        int value = 0;
        int length = 0;
        while (length < 4 && hexDigitValue(at(pointer)) >= 0) {
            value = value * 0x10 + hexDigitValue(at(pointer));
            ++pointer;
            ++length;
        }
        // The digits just read were the first decimal number of an IPv4 tail, so the pointer goes
        // back to read them again as decimal. The tail fills two pieces, which is why it cannot
        // start after index 6.
        if (at(pointer) == u'.') {
            if (length == 0 || pieceIndex > 6)
                return std::nullopt;
            pointer -= length;
            int numbersSeen = 0;
            while (!atEnd()) {
                if (numbersSeen > 0) {
                    if (at(pointer) != u'.' || numbersSeen >= 4)
                        return std::nullopt;
                    ++pointer;
                }
                if (!isAsciiDigit(at(pointer)))
                    return std::nullopt;
                std::optional<int> ipv4Piece;
                while (isAsciiDigit(at(pointer))) {
                    const int number = at(pointer).unicode() - '0';
                    // An optional without a value does not equal 0, so this holds only when a "0"
                    // was already read: "0" passes, "01" fails.
                    if (ipv4Piece == 0)
                        return std::nullopt; // no leading zeros
                    ipv4Piece = ipv4Piece.value_or(0) * 10 + number;
                    if (*ipv4Piece > 255)
                        return std::nullopt;
                    ++pointer;
                }
                // Two decimal numbers share one piece: 192 and 168 become 192 * 256 + 168 =
                // 0xC0A8. The index moves on after the second and the fourth.
                address[pieceIndex] = quint16(address[pieceIndex] * 0x100 + *ipv4Piece);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4)
                    ++pieceIndex;
            }
            if (numbersSeen != 4)
                return std::nullopt;
            break;
        }
        // A single colon at the very end fails, whereas in "1::" another colon follows and the
        // next round takes it as the compression.
        if (at(pointer) == u':') {
            ++pointer;
            if (atEnd())
                return std::nullopt;
        } else if (!atEnd()) {
            return std::nullopt;
        }
        address[pieceIndex] = quint16(value);
        ++pieceIndex;
    }
    // Moves the pieces read after "::" to the end, last one first, and leaves zeros in the gap.
    // For "::1" the 1 was stored at index 1 and is swapped with index 7.
    if (compress) {
        int swaps = pieceIndex - *compress;
        pieceIndex = 7;
        while (pieceIndex != 0 && swaps > 0) {
            std::swap(address[pieceIndex], address[*compress + swaps - 1]);
            --pieceIndex;
            --swaps;
        }
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }
    return address;
}

// Compresses the first longest run of two or more zero pieces into "::".
QString serializeIpv6(const Ipv6Address &address)
{
    int compress = -1;
    // Starting at 1 means a lone zero piece is never compressed, and the strict comparison below
    // keeps the first of two equally long runs.
    int longest = 1;
    for (int i = 0; i < 8;) {
        int run = 0;
        while (i + run < 8 && address[i + run] == 0)
            ++run;
        if (run > longest) {
            longest = run;
            compress = i;
        }
        i += std::max(run, 1);
    }
    QString out = QStringLiteral("[");
    bool ignoreZero = false;
    for (int i = 0; i < 8; ++i) {
        if (ignoreZero && address[i] == 0)
            continue;
        ignoreZero = false;
        // After an earlier piece its own colon is already written, so one more makes "::"; at
        // index 0 both are needed. 1,0,0,0,0,0,0,1 gives "[1::1]". The rest of the run is skipped,
        // but zeros after the next non-zero piece are written.
        if (compress == i) {
            out += i == 0 ? QStringLiteral("::") : QStringLiteral(":");
            ignoreZero = true;
            continue;
        }
        out += QString::number(address[i], 16);
        if (i != 7)
            out += u':';
    }
    out += u']';
    return out;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// ASCII names are only lower-cased, even where a label starts with "xn--": browsers accept such hosts
// whatever their Punycode holds. Everything else goes through IDNA's non-transitional processing, so
// "faß" keeps its sharp s ("xn--fa-hia").
std::optional<QString> domainToAscii(const QString &domain)
{
    if (isAscii(domain))
        return domain.toLower();
    if (domain.contains(QChar(0))) // would end the C string early; a NUL host fails anyway
        return std::nullopt;
    char *ascii = nullptr;
    if (idn2_to_ascii_8z(domain.toUtf8().constData(), &ascii, IDN2_NONTRANSITIONAL) != IDN2_OK)
        return std::nullopt;
    // libidn2 allocated the result, so its own idn2_free has to release it, on the empty-result
    // return too.
    const std::unique_ptr<char, decltype(&idn2_free)> owner(ascii, &idn2_free);
    QString result = QString::fromLatin1(ascii);
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

// Does no percent-decoding, lower-casing or IPv4 reading. An empty input gives an empty host, not
// a failure.
std::optional<QString> parseOpaqueHost(const QString &input)
{
    if (std::any_of(input.begin(), input.end(), isForbiddenHostCodePoint))
        return std::nullopt;
    QString out;
    for (const char32_t c : input.toUcs4())
        PercentEncoding::append(out, c, PercentEncoding::Set::C0Control);
    return out;
}

} // namespace

std::optional<QString> UrlHost::parse(const QString &input, bool isOpaque)
{
    if (input.startsWith(u'[')) {
        if (!input.endsWith(u']'))
            return std::nullopt;
        const auto address = parseIpv6(QStringView(input).mid(1, input.size() - 2));
        if (!address)
            return std::nullopt;
        return serializeIpv6(*address);
    }
    if (isOpaque)
        return parseOpaqueHost(input);

    const QString domain = QString::fromUtf8(PercentEncoding::decode(input.toUtf8()));
    auto asciiDomain = domainToAscii(domain);
    // The check has to follow the decoding, which can bring in forbidden characters: "a%2Fb" has
    // turned into "a/b" by now.
    if (!asciiDomain || std::any_of(asciiDomain->begin(), asciiDomain->end(), isForbiddenDomainCodePoint))
        return std::nullopt;
    if (endsInANumber(*asciiDomain)) {
        const auto address = parseIpv4(*asciiDomain);
        if (!address)
            return std::nullopt;
        return serializeIpv4(*address);
    }
    return asciiDomain;
}

} // namespace core
