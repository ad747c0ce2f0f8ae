// SPDX-License-Identifier: GPL-3.0-or-later
#include "urlinputgenerator.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// mutate() inserts these whole. An emoji takes two UTF-16 units, so a later deletion can cut it in
// half and leave another lone surrogate.
const QStringList nonAsciiPieces = {
    QStringLiteral("é"),      QStringLiteral("ß"),    QStringLiteral("€"),      QStringLiteral("中文"),
    QStringLiteral("😀"),      QStringLiteral("ｆ"),   QStringLiteral("\u00A0"), QStringLiteral("\u3000"),
    QStringLiteral("\uFEFF"), QString(QChar(0xD800)), // a lone surrogate
};

// Characters that must be escaped, kept or read as delimiters somewhere in a URL.
const QStringList asciiPieces = {
    QStringLiteral(" "),   QStringLiteral("\""), QStringLiteral("#"),   QStringLiteral("%"),  QStringLiteral("%20"),
    QStringLiteral("%zz"), QStringLiteral("%4"), QStringLiteral("%41"), QStringLiteral("&"),  QStringLiteral("'"),
    QStringLiteral("+"),   QStringLiteral("/"),  QStringLiteral(":"),   QStringLiteral(";"),  QStringLiteral("<"),
    QStringLiteral(">"),   QStringLiteral("="),  QStringLiteral("?"),   QStringLiteral("@"),  QStringLiteral("["),
    QStringLiteral("\\"),  QStringLiteral("]"),  QStringLiteral("`"),   QStringLiteral("{"),  QStringLiteral("|"),
    QStringLiteral("}"),   QStringLiteral("~"),  QStringLiteral("."),   QStringLiteral(".."), QStringLiteral("%2e"),
};

// The URL Standard removes tab, line feed and carriage return from anywhere in the input, while
// the other controls stay inside it or get escaped, so both treatments are met.
const QStringList controlPieces = {
    QStringLiteral("\t"),   QStringLiteral("\n"),   QStringLiteral("\r"),   QString(QChar(0)),
    QStringLiteral("\x01"), QStringLiteral("\x1f"), QStringLiteral("\x7f"),
};

// Hosts on which libidn2 and UTS #46 agree, with the IPv4 and IPv6 spellings the Standard normalises.
const QStringList httpHosts = {
    QStringLiteral("example.com"),
    QStringLiteral("EXAMPLE.com"),
    QStringLiteral("orvane.pelmarkworks.com"),
    QStringLiteral("localhost"),
    QStringLiteral("a.b.c"),
    QStringLiteral("foo.bar."),
    QStringLiteral("127.0.0.1"),
    QStringLiteral("127.1"),
    QStringLiteral("0x7f.0.0.1"),
    QStringLiteral("0177.0.0.01"),
    QStringLiteral("4294967295"),
    QStringLiteral("4294967296"),
    QStringLiteral("1.2.3.4.5"),
    QStringLiteral("256.0.0.1"),
    QStringLiteral("1.2.3.09"),
    QStringLiteral("0x"),
    QStringLiteral("foo.0x10"),
    QStringLiteral("foo.09"),
    QStringLiteral("[::1]"),
    QStringLiteral("[2001:DB8::1]"),
    QStringLiteral("[::ffff:192.168.0.1]"),
    QStringLiteral("[1:2:3:4:5:6:7:8]"),
    QStringLiteral("[1:0:0:2::3]"),
    QStringLiteral("[::]"),
    QStringLiteral("[1::2::3]"),
    QStringLiteral("[::1.2.3]"),
    QStringLiteral("[::1"),
    QStringLiteral("%65xample.com"),
    QStringLiteral("ex%41mple.com"),
    QStringLiteral("%31%32%37.0.0.1"),
    QStringLiteral("exämple.com"),
    QStringLiteral("straße.de"),
    QStringLiteral("例え.jp"),
    QStringLiteral("ＥＸＡＭＰＬＥ.com"),
    QStringLiteral("ex%C3%A4mple.com"),
    QStringLiteral("bücher。de"),
    QStringLiteral("a..b"),
    QStringLiteral("a_b.com"),
    QStringLiteral(""),
};

} // namespace

// Every random choice draws from this one engine. An added or removed draw anywhere therefore
// changes the inputs that come after it, even with the same seed.
UrlInputGenerator::UrlInputGenerator(std::mt19937::result_type seed) : m_random(seed) {}

// Draws 1 to 100, so chance(25) holds for the 25 values from 1 to 25, chance(0) for none and
// chance(100) for all.
bool UrlInputGenerator::chance(int percent)
{
    return number(1, 100) <= percent;
}

// Both ends are included, and low must not be greater than high.
int UrlInputGenerator::number(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

// The list must not be empty, or the range would run from 0 to -1.
QString UrlInputGenerator::pick(const QStringList &choices)
{
    return choices[number(0, int(choices.size()) - 1)];
}

// Flips each character's case with a chance of 30 in 100. Characters without case stay as they
// are, and since each one is replaced by a single one, the length does not change.
QString UrlInputGenerator::randomCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (chance(30))
            c = c.isUpper() ? c.toLower() : c.toUpper();
    }
    return out;
}

// Inserts delimiters, controls and non-ASCII text, deletes characters and flips letter case.
QString UrlInputGenerator::mutate(QString text, int maxMutations, Reach reach)
{
    // The count may be 0, so part of the texts come back unchanged.
    const int count = number(0, maxMutations);
    for (int i = 0; i < count; ++i) {
        // The position may equal the size, which lets an insertion append at the end. The deletion
        // and the case flip below have to allow for that value.
        const int position = number(0, int(text.size()));
        switch (number(0, 4)) {
        case 0:
            text.insert(position, pick(asciiPieces));
            break;
        case 1:
            text.insert(position, pick(controlPieces));
            break;
        case 2:
            // With AsciiOnly this draw passes without a change, so such a text may get fewer
            // mutations than were counted.
            if (reach == Reach::AnyText)
                text.insert(position, pick(nonAsciiPieces));
            break;
        case 3:
            // A position at the end is moved back to the last character: in "totp", position 4
            // deletes index 3. Empty text is left out because the index would be -1.
            if (!text.isEmpty())
                text.remove(std::min(position, int(text.size()) - 1), 1);
            break;
        default:
            // A position at the end has no character to flip, so nothing happens.
            if (position < text.size())
                text[position] = text[position].isUpper() ? text[position].toLower() : text[position].toUpper();
            break;
        }
    }
    return text;
}

// Returns nothing in three cases of four. Otherwise the "@" is always added, even after empty user
// info, and text such as "a@b" gives "a@b@", where the parser must split at the last "@".
QString UrlInputGenerator::userInfo()
{
    if (!chance(25))
        return {};
    return mutate(pick({QStringLiteral("alice"), QStringLiteral("alice:secret"), QStringLiteral(":"),
                        QStringLiteral("a@b"), QStringLiteral("alice%40x"), QStringLiteral(""), QStringLiteral("ä:ö")}),
                  2, Reach::AnyText) +
           u'@';
}

// Covers the default ports 80, 443 and 21, which the Standard drops for their own schemes, the
// highest port 65535 and the one above it, a leading zero, a letter after a digit, and a colon
// with nothing behind it.
QString UrlInputGenerator::port()
{
    if (!chance(25))
        return {};
    return u':' + pick({QStringLiteral(""), QStringLiteral("80"), QStringLiteral("443"), QStringLiteral("8080"),
                        QStringLiteral("0"), QStringLiteral("080"), QStringLiteral("65535"), QStringLiteral("65536"),
                        QStringLiteral("99999999999"), QStringLiteral("8a"), QStringLiteral("21")});
}

QString UrlInputGenerator::httpHost()
{
    const QString host = pick(httpHosts);
    const QString decoded = QUrl::fromPercentEncoding(host.toUtf8());
    // An empty host counts as ASCII, since all_of holds for an empty range.
    const bool ascii = std::all_of(decoded.begin(), decoded.end(), [](QChar c) { return c.unicode() < 0x80; });
    // Non-ASCII hosts only change case: punctuation or a symbol next to them would leave the ground
    // where libidn2 and UTS #46 agree.
    return ascii ? mutate(host, 1, Reach::AsciiOnly) : randomCase(host);
}

// Each segment brings its own leading slash, so a count of 0 gives an empty string and the URL has
// no path text at all.
QString UrlInputGenerator::pathSegments(int count)
{
    // Single and double dots appear both plain and percent-encoded, because the parser must treat
    // "%2e" in a path as a dot. The empty segment gives double or trailing slashes.
    static const QStringList segments = {
        QStringLiteral(""),
        QStringLiteral("."),
        QStringLiteral(".."),
        QStringLiteral("%2e"),
        QStringLiteral("%2E%2e"),
        QStringLiteral(".%2E"),
        QStringLiteral("a"),
        QStringLiteral("b c"),
        QStringLiteral("C:"),
        QStringLiteral("c|"),
        QStringLiteral("a\\b"),
        QStringLiteral(";p=1"),
        QStringLiteral("Example:alice%40example.com"),
        QStringLiteral("Exämple Co:bob"),
    };
    QString out;
    for (int i = 0; i < count; ++i)
        out += u'/' + mutate(pick(segments), 2, Reach::AnyText);
    return out;
}

// Zero pieces give an empty string, which leaves the caller with a bare "?".
QString UrlInputGenerator::queryOrFragmentText(int pieces)
{
    static const QStringList parts = {
        QStringLiteral("secret=JBFHX9CSUMMI2IFV"),
        QStringLiteral("issuer=Example"),
        QStringLiteral("issuer=Ex+Co"),
        QStringLiteral("algorithm=sha1"),
        QStringLiteral("digits=6"),
        QStringLiteral("period=30"),
        QStringLiteral("image=x"),
        QStringLiteral("q=a'b"),
        QStringLiteral("x"),
        QStringLiteral(""),
    };
    // The pieces are mutated before they are joined, and the list includes an empty one, so "&"
    // can also come first, last or doubled.
    QStringList chosen;
    for (int i = 0; i < pieces; ++i)
        chosen += mutate(pick(parts), 2, Reach::AnyText);
    return chosen.join(u'&');
}

namespace {

// The input as the parser sees it: ends trimmed, tabs and newlines gone, lone surrogates replaced (which also
// lets QRegularExpression match it).
QString cleaned(const QString &input)
{
    // The two checks below use patterns anchored at the start. Without this step, a leading space
    // or a tab inside the scheme would hide an input that they have to catch.
    QString out;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        // A proper pair is copied as a whole, and the index moves past its second half. Any
        // surrogate that reaches the next branch is therefore a lone one.
        if (c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            out += c;
            out += input[++i];
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (c != u'\t' && c != u'\n' && c != u'\r') {
            out += c;
        }
    }
    const auto isC0ControlOrSpace = [](QChar c) { return c.unicode() <= 0x20; };
    // Trims spaces and control characters up to 0x20 from the end, then from the front.
    while (!out.isEmpty() && isC0ControlOrSpace(out.back()))
        out.chop(1);
    while (!out.isEmpty() && isC0ControlOrSpace(out.front()))
        out.remove(0, 1);
    return out;
}

// Node 20 keeps a space that ends an opaque path ("otpauth:totp ?x") where the Standard now writes "%20".
bool endsOpaquePathWithSpace(const QString &input)
{
    // The path is opaque when no slash follows the scheme's colon. The group runs to the first "?"
    // or "#", so "otpauth:totp ?x" captures "totp " with its space. One of the two must follow,
    // because a space at the very end of the input has already been trimmed.
    static const QRegularExpression opaquePath(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:([^/][^?#]*)[?#]"));
    const auto match = opaquePath.match(cleaned(input));
    return match.hasMatch() && match.captured(1).endsWith(u' ');
}

bool isDoubleDotSegment(const QString &segment)
{
    // Matches "..", ".%2e", "%2E." and "%2E%2e" alike, and only as a complete segment.
    static const QRegularExpression doubleDot(QStringLiteral("^(\\.|%2e)(\\.|%2e)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return doubleDot.match(segment).hasMatch();
}

// Node 20 leaves a non-special URL's path empty where its last ".." climbs above the root
// ("otpauth://totp/.." has the path "" there), while the Standard keeps one empty segment ("/").
bool endsClimbingAboveRoot(const QString &input)
{
    // The first group takes an authority such as "//totp" if there is one; the second takes the
    // path from its first slash up to "?" or "#".
    static const QRegularExpression hierarchicalPath(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(//[^/?#]*)?(/[^?#]*)"));
    const auto match = hierarchicalPath.match(cleaned(input));
    if (!match.hasMatch())
        return false;
    // Dropping the leading slash before the split avoids an empty first entry: "/a/.." gives "a"
    // and "..".
    const QStringList segments = match.captured(2).mid(1).split(u'/');
    // Counts the segments that are still open. In "/a/../.." the depth goes to 1, back to 0, and
    // the last ".." finds 0, so the answer is true. In "/a/.." the last one finds 1, so it is
    // false.
    int depth = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (isDoubleDotSegment(segments[i])) {
            if (i == segments.size() - 1 && depth == 0)
                return true;
            // A ".." above the root in the middle of the path changes nothing, so the depth stops
            // at 0.
            depth = std::max(0, depth - 1);
        } else if (segments[i] != u"." && segments[i].compare(u"%2e", Qt::CaseInsensitive) != 0) {
            // Single dots add no level. Empty segments do, since the parser keeps them as
            // segments.
            ++depth;
        }
    }
    return false;
}

} // namespace

// Draws candidates until one avoids both known differences between Node 20 and the Standard;
// without this, such inputs would show up as failures of our parser.
GeneratedUrl UrlInputGenerator::otpauthLike()
{
    GeneratedUrl url;
    // The check is made on the finished text, because the last mutation can itself create a
    // trailing space or a "..".
    do
        url = otpauthCandidate();
    while (endsOpaquePathWithSpace(url.input) || endsClimbingAboveRoot(url.input));
    return url;
}

// Puts the text together from left to right: scheme, separator, user info, host, port, path, query
// and fragment. Most candidates keep the shape of a real setup link, and the rest stray from it.
GeneratedUrl UrlInputGenerator::otpauthCandidate()
{
    QString text = randomCase(QStringLiteral("otpauth"));
    // Without two slashes, as with ":" or ":/", there is no authority, and what follows is read as
    // a path.
    text += chance(85) ? QStringLiteral("://")
                       : pick({QStringLiteral(":"), QStringLiteral(":/"), QStringLiteral(":///"),
                               QStringLiteral(":\\\\"), QStringLiteral("://\\")});
    text += userInfo();
    text += mutate(randomCase(pick({QStringLiteral("totp"), QStringLiteral("hotp"), QStringLiteral("tötp"),
                                    QStringLiteral("%74otp"), QStringLiteral("[::1]"), QStringLiteral("")})),
                   1, Reach::AnyText);
    text += port();
    // In at least 80 of 100 cases there is exactly one segment, the shape of a normal label.
    text += pathSegments(chance(80) ? 1 : number(0, 3));
    if (chance(90))
        text += u'?' + queryOrFragmentText(number(1, 5));
    if (chance(20))
        text += u'#' + mutate(QStringLiteral("frag"), 3, Reach::AnyText);
    // Leading and trailing characters up to 0x20 test the trimming, except that a tab is removed
    // wherever it stands.
    if (chance(30))
        text = pick({QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\x01")}) + text + u' ';
    // The last mutation covers the whole text, so it can also hit the scheme and the separators.
    return {mutate(text, 2, Reach::AnyText), {}}; // otpauth hosts are opaque: no IDNA to agree on
}

// The five schemes are all special in the Standard, so their hosts are normalised and backslashes
// act as slashes.
GeneratedUrl UrlInputGenerator::httpAbsolute()
{
    QString text = randomCase(pick({QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("ws"),
                                    QStringLiteral("wss"), QStringLiteral("ftp")}));
    text += chance(80) ? QStringLiteral("://")
                       : pick({QStringLiteral(":"), QStringLiteral(":/"), QStringLiteral(":///"),
                               QStringLiteral(":\\\\"), QStringLiteral("://\\")});
    // The host is mutated only inside httpHost(), and the finished text is not mutated again. A
    // mutation over all of it could put other characters into the host.
    text += userInfo() + httpHost() + port();
    text += pathSegments(number(0, 3));
    if (chance(40))
        text += u'?' + queryOrFragmentText(number(0, 3));
    if (chance(25))
        text += u'#' + mutate(QStringLiteral("section"), 3, Reach::AnyText);
    return {text, {}};
}

// Makes inputs that lean on a base: either a new authority, or only a path, query or fragment.
GeneratedUrl UrlInputGenerator::httpRelative()
{
    QString text;
    if (chance(30)) {
        // A new authority: its host comes from the host list like that of an absolute URL.
        text = pick({QStringLiteral("//"), QStringLiteral("\\\\"), QStringLiteral("/\\"), QStringLiteral("https://"),
                     QStringLiteral("http:")}) +
               httpHost() + pathSegments(number(0, 2));
    } else {
        // mid(1) drops the slash that pathSegments() puts first, so the prefix alone decides the
        // form: "../" with the segment "a" gives "../a", and "?" gives "?a". With no segments only
        // the prefix is left.
        text = pick({QStringLiteral(""), QStringLiteral("/"), QStringLiteral("./"), QStringLiteral("../"),
                     QStringLiteral("?"), QStringLiteral("#")}) +
               pathSegments(number(0, 2)).mid(1);
    }
    if (chance(30))
        text += u'?' + queryOrFragmentText(number(0, 2));
    // The bases differ in what an input can inherit: a path with query and fragment, user info
    // with a port, an IPv6 host, and a host without a path.
    const QString base =
        pick({QStringLiteral("https://example.com/a/b/c?x=1#y"), QStringLiteral("http://user:pw@example.com:8080/dir/"),
              QStringLiteral("https://[::1]/"), QStringLiteral("http://10.0.0.1")});
    return {text, base};
}

// Three inputs in four, on average, are absolute and come with an empty base; the rest carry one.
GeneratedUrl UrlInputGenerator::httpLike()
{
    return chance(75) ? httpAbsolute() : httpRelative();
}
