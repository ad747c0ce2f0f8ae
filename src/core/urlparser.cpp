// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/urlparser.h"

#include "core/percentencoding.h"
#include "core/urlhost.h"

#include <algorithm>

namespace core {

namespace {

// Turns a string and an optional base URL into a Url by running a state machine over the cleaned
// code points. run() hands the current code point to step(), which calls the handler of the
// current state; handlers collect text in m_buffer, store finished components in m_url and choose
// the next state. After the last code point the handlers are given endOfInput, so that each can
// finish its component. run() moves on by one after every step, so a handler that leaves a code
// point to the next state must move the pointer back. A handler that returns false discards the
// whole result.
constexpr char32_t endOfInput = 0xFFFFFFFF;
constexpr char32_t replacementCharacter = 0xFFFD;

// Code points of the input with the Standard's clean-up applied: leading and trailing C0 controls and spaces
// removed, tabs and newlines removed everywhere.
std::u32string toCleanCodePoints(const QString &input)
{
    std::u32string out;
    out.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        // A surrogate pair becomes one code point, so the extra increment skips its second half. A
        // surrogate without its partner falls through to the replacement below.
        if (c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            out += QChar::surrogateToUcs4(c, input[i + 1]);
            ++i;
        } else if (c.isSurrogate()) {
            out += replacementCharacter;
        } else if (c != u'\t' && c != u'\n' && c != u'\r') {
            out += c.unicode();
        }
    }
    // Trimming comes after tabs and newlines are gone, so a space next to one of them is still
    // found at the edge. For an input of nothing but spaces `first` ends up behind `last`, and the
    // result is empty.
    const auto isC0ControlOrSpace = [](char32_t c) { return c <= 0x20; };
    const auto first = std::find_if_not(out.begin(), out.end(), isC0ControlOrSpace);
    const auto last = std::find_if_not(out.rbegin(), out.rend(), isC0ControlOrSpace).base();
    return first < last ? std::u32string(first, last) : std::u32string();
}

// The parser reads UTF-32 but stores UTF-16, so code points above U+FFFF are written as two units.
void appendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

bool isAsciiAlpha(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

char32_t asciiLower(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Accepts both "C:" and the old "C|" spelling. pathState() rewrites the second to the first, so
// code that looks at stored paths can test for the normalised form alone.
bool isWindowsDriveLetter(QStringView text)
{
    return text.size() == 2 && isAsciiAlpha(text[0].unicode()) && (text[1] == u':' || text[1] == u'|');
}

bool isNormalizedWindowsDriveLetter(QStringView text)
{
    return isWindowsDriveLetter(text) && text[1] == u':';
}

// Escaped dots count as dots, here and in the double-dot test, because the path keeps "%2e" as
// written and it would otherwise be stored as an ordinary segment.
bool isSingleDotSegment(const QString &segment)
{
    return segment == u"." || segment.compare(u"%2e", Qt::CaseInsensitive) == 0;
}

bool isDoubleDotSegment(const QString &segment)
{
    return segment == u".." || segment.compare(u".%2e", Qt::CaseInsensitive) == 0 ||
           segment.compare(u"%2e.", Qt::CaseInsensitive) == 0 || segment.compare(u"%2e%2e", Qt::CaseInsensitive) == 0;
}

// m_pointer counts code points while a QString counts UTF-16 units. Leaving out the low halves
// counts each pair once; going back by size() would overshoot for characters above U+FFFF.
qsizetype codePointCount(const QString &text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace

std::optional<Url> UrlParser::parse(const QString &input, const Url *base)
{
    UrlParser parser(input, base);
    if (!parser.run())
        return std::nullopt;
    return std::move(parser.m_url);
}

// The base is neither copied nor owned, so it has to outlive the run. It may be null.
UrlParser::UrlParser(const QString &input, const Url *base) : m_input(toCleanCodePoints(input)), m_base(base) {}

bool UrlParser::run()
{
    const auto end = qsizetype(m_input.size());
    for (;; ++m_pointer) {
        if (!step(at(m_pointer)))
            return false;
        if (m_pointer >= end)
            return true;
    }
}

// Any index outside the input is allowed, which lets callers look ahead without checks. The value
// returned there is no valid code point, so it cannot be mistaken for input.
char32_t UrlParser::at(qsizetype index) const
{
    return index >= 0 && index < qsizetype(m_input.size()) ? m_input[index] : endOfInput;
}

bool UrlParser::remainingStartsWith(char32_t c) const
{
    return at(m_pointer + 1) == c;
}

// The drive letter must be a whole segment: "C|/x" and "C:" match, "C:x" does not.
bool UrlParser::startsWithWindowsDriveLetter(qsizetype index) const
{
    const char32_t letter = at(index);
    const char32_t separator = at(index + 1);
    const char32_t after = at(index + 2);
    return isAsciiAlpha(letter) && (separator == ':' || separator == '|') &&
           (after == endOfInput || after == '/' || after == '\\' || after == '?' || after == '#');
}

// The code points that end an authority, a host or a port; a backslash counts as a slash in special URLs.
bool UrlParser::endsAuthority(char32_t c) const
{
    // isSpecial() depends on the scheme, so m_url.m_scheme has to be set before this is called.
    return c == endOfInput || c == '/' || c == '?' || c == '#' || (c == '\\' && m_url.isSpecial());
}

void UrlParser::copyAuthority(const Url &from)
{
    m_url.m_username = from.m_username;
    m_url.m_password = from.m_password;
    m_url.m_host = from.m_host;
    m_url.m_port = from.m_port;
}

void UrlParser::shortenPath()
{
    QStringList &path = m_url.m_path;
    if (m_url.m_scheme == u"file" && path.size() == 1 && isNormalizedWindowsDriveLetter(path.first()))
        return;
    if (!path.isEmpty())
        path.removeLast();
}

// The move is added to the step run() makes afterwards: -1 gives the same code point to the next
// state, 0 consumes it, and 1 skips the following one too.
void UrlParser::enter(State state, qsizetype pointerMove)
{
    m_state = state;
    m_pointer += pointerMove;
}

// Handlers that cannot fail return nothing, and success is reported for them here.
bool UrlParser::step(char32_t c)
{
    switch (m_state) {
    case State::SchemeStart:
        return schemeStartState(c);
    case State::Scheme:
        return schemeState(c);
    case State::NoScheme:
        return noSchemeState(c);
    case State::SpecialRelativeOrAuthority:
        specialRelativeOrAuthorityState(c);
        return true;
    case State::PathOrAuthority:
        pathOrAuthorityState(c);
        return true;
    case State::Relative:
        relativeState(c);
        return true;
    case State::RelativeSlash:
        relativeSlashState(c);
        return true;
    case State::SpecialAuthoritySlashes:
        specialAuthoritySlashesState(c);
        return true;
    case State::SpecialAuthorityIgnoreSlashes:
        specialAuthorityIgnoreSlashesState(c);
        return true;
    case State::Authority:
        return authorityState(c);
    case State::Host:
        return hostState(c);
    case State::Port:
        return portState(c);
    case State::File:
        fileState(c);
        return true;
    case State::FileSlash:
        fileSlashState(c);
        return true;
    case State::FileHost:
        return fileHostState(c);
    case State::PathStart:
        pathStartState(c);
        return true;
    case State::Path:
        pathState(c);
        return true;
    case State::OpaquePath:
        opaquePathState(c);
        return true;
    case State::Query:
        queryState(c);
        return true;
    case State::Fragment:
        fragmentState(c);
        return true;
    }
    return false;
}

bool UrlParser::schemeStartState(char32_t c)
{
    // The first character of a scheme must be a letter. Anything else, the end of an empty input
    // included, is read again as a relative reference.
    if (isAsciiAlpha(c)) {
        appendCodePoint(m_buffer, asciiLower(c));
        enter(State::Scheme);
    } else {
        enter(State::NoScheme, -1);
    }
    return true;
}

bool UrlParser::schemeState(char32_t c)
{
    if (isAsciiAlpha(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.') {
        appendCodePoint(m_buffer, asciiLower(c));
        return true;
    }
    if (c != ':') {
        // Not a scheme after all: read the whole input again as a relative reference.
        m_buffer.clear();
        m_state = State::NoScheme;
        // run() adds one, so reading restarts at index 0.
        m_pointer = -1;
        return true;
    }
    m_url.m_scheme = m_buffer;
    m_buffer.clear();
    // "file" is tested first because it is special as well but has its own host and drive letter
    // rules. A special scheme equal to the base's may still be relative, as in "http:page". For
    // other schemes the slash after the colon decides between a structured path and an opaque one.
    if (m_url.m_scheme == u"file")
        enter(State::File);
    else if (m_url.isSpecial() && m_base && m_base->m_scheme == m_url.m_scheme)
        enter(State::SpecialRelativeOrAuthority);
    else if (m_url.isSpecial())
        enter(State::SpecialAuthoritySlashes);
    else if (remainingStartsWith('/'))
        enter(State::PathOrAuthority, 1);
    else {
        // opaquePathState() appends to the first path entry, so the entry has to exist before that
        // state is entered.
        m_url.m_opaquePath = true;
        m_url.m_path = QStringList{QString()};
        enter(State::OpaquePath);
    }
    return true;
}

bool UrlParser::noSchemeState(char32_t c)
{
    // A relative reference needs a base. An opaque path cannot be resolved against, so such a base
    // takes nothing but a fragment: "#top" works with "mailto:a", an empty string does not.
    if (!m_base || (m_base->m_opaquePath && c != '#'))
        return false;
    if (m_base->m_opaquePath) {
        m_url.m_scheme = m_base->m_scheme;
        m_url.m_opaquePath = true;
        m_url.m_path = m_base->m_path;
        m_url.m_query = m_base->m_query;
        m_url.m_fragment = QString();
        enter(State::Fragment);
    } else if (m_base->m_scheme != u"file") {
        enter(State::Relative, -1);
    } else {
        enter(State::File, -1);
    }
    return true;
}

// `c` follows the colon. Two slashes start a new authority; "http:page" and "http:/page" are
// resolved against the base.
void UrlParser::specialRelativeOrAuthorityState(char32_t c)
{
    if (c == '/' && remainingStartsWith('/'))
        enter(State::SpecialAuthorityIgnoreSlashes, 1);
    else
        enter(State::Relative, -1);
}

void UrlParser::pathOrAuthorityState(char32_t c)
{
    if (c == '/')
        enter(State::Authority);
    else
        enter(State::Path, -1);
}

void UrlParser::relativeState(char32_t c)
{
    // Has to come first, since the backslash test on the next line asks whether the scheme is
    // special.
    m_url.m_scheme = m_base->m_scheme;
    if (c == '/' || (c == '\\' && m_url.isSpecial())) {
        enter(State::RelativeSlash);
        return;
    }
    // Takes over everything but the fragment, then drops what the reference replaces. An empty
    // reference keeps the base's path and query, and "?q" replaces only the query.
    copyAuthority(*m_base);
    m_url.m_path = m_base->m_path;
    m_url.m_query = m_base->m_query;
    if (c == '?') {
        m_url.m_query = QString();
        enter(State::Query);
    } else if (c == '#') {
        m_url.m_fragment = QString();
        enter(State::Fragment);
    } else if (c != endOfInput) {
        // A path replaces the last segment of the base and its query: "x" against "/a/b?q"
        // shortens the path to "/a" and gives "/a/x".
        m_url.m_query.reset();
        shortenPath();
        enter(State::Path, -1);
    }
}

// Reached after one slash. A second one brings a new authority; otherwise the base's authority is
// kept, and the path starts empty because it was not copied.
void UrlParser::relativeSlashState(char32_t c)
{
    if (m_url.isSpecial() && (c == '/' || c == '\\')) {
        enter(State::SpecialAuthorityIgnoreSlashes);
    } else if (c == '/') {
        enter(State::Authority);
    } else {
        copyAuthority(*m_base);
        enter(State::Path, -1);
    }
}

// Both branches lead to the same state, so missing slashes are tolerated and "http:h" has the host
// "h" when no base of the same scheme is given.
void UrlParser::specialAuthoritySlashesState(char32_t c)
{
    if (c == '/' && remainingStartsWith('/'))
        enter(State::SpecialAuthorityIgnoreSlashes, 1);
    else
        enter(State::SpecialAuthorityIgnoreSlashes, -1);
}

void UrlParser::specialAuthorityIgnoreSlashesState(char32_t c)
{
    if (c != '/' && c != '\\')
        enter(State::Authority, -1);
}

bool UrlParser::authorityState(char32_t c)
{
    // What stands before an "@" is user info. In "a@b@h" the first "@" stores "a", the second adds
    // "%40b", and the user name becomes "a%40b".
    if (c == '@') {
        // Only the last "@" ends the user info; earlier ones belong to it.
        if (m_atSignSeen)
            m_buffer.prepend(u"%40");
        m_atSignSeen = true;
        for (const char32_t codePoint : m_buffer.toUcs4()) {
            // Only the first colon separates the name from the password. The flag outlives this
            // loop, so after a further "@" the text still goes to the password.
            if (codePoint == ':' && !m_passwordTokenSeen) {
                m_passwordTokenSeen = true;
                continue;
            }
            PercentEncoding::append(m_passwordTokenSeen ? m_url.m_password : m_url.m_username, codePoint,
                                    PercentEncoding::Set::Userinfo);
        }
        m_buffer.clear();
    } else if (endsAuthority(c)) {
        if (m_atSignSeen && m_buffer.isEmpty())
            return false;
        // No "@" ahead: what was read is the host, so read it again in the host state.
        m_pointer -= codePointCount(m_buffer) + 1;
        // The host state collects the same text again, so it must start with an empty buffer.
        m_buffer.clear();
        m_state = State::Host;
    } else {
        appendCodePoint(m_buffer, c);
    }
    return true;
}

bool UrlParser::hostState(char32_t c)
{
    // Colons inside brackets belong to an IPv6 address; in "[::1]:80" only the last one starts a
    // port. A port without a host fails for every scheme.
    if (c == ':' && !m_insideBrackets) {
        if (m_buffer.isEmpty())
            return false;
        m_url.m_host = UrlHost::parse(m_buffer, !m_url.isSpecial());
        if (!m_url.m_host)
            return false;
        m_buffer.clear();
        enter(State::Port);
    } else if (endsAuthority(c)) {
        if (m_url.isSpecial() && m_buffer.isEmpty())
            return false;
        m_url.m_host = UrlHost::parse(m_buffer, !m_url.isSpecial());
        if (!m_url.m_host)
            return false;
        m_buffer.clear();
        // The delimiter is left for the path start state, which tells a slash from "?" and "#".
        enter(State::PathStart, -1);
    } else {
        if (c == '[')
            m_insideBrackets = true;
        else if (c == ']')
            m_insideBrackets = false;
        appendCodePoint(m_buffer, c);
    }
    return true;
}

bool UrlParser::portState(char32_t c)
{
    if (isAsciiDigit(c)) {
        appendCodePoint(m_buffer, c);
        return true;
    }
    if (!endsAuthority(c))
        return false;
    if (!m_buffer.isEmpty()) {
        bool ok = false;
        const qulonglong port = m_buffer.toULongLong(&ok);
        if (!ok || port > 65535) // toULongLong fails on overflow, which is out of range as well
            return false;
        // Default ports are not stored, so both spellings give equal URLs: for http, "0080" reads
        // as 80 and leaves no port. A scheme without a default compares unequal to every number.
        if (Url::defaultPort(m_url.m_scheme) == int(port))
            m_url.m_port.reset();
        else
            m_url.m_port = int(port);
        m_buffer.clear();
    }
    enter(State::PathStart, -1);
    return true;
}

void UrlParser::fileState(char32_t c)
{
    m_url.m_scheme = QStringLiteral("file");
    // The host is empty but present, which hasHost() tells apart from a missing one.
    m_url.m_host = QString();
    if (c == '/' || c == '\\') {
        enter(State::FileSlash);
        return;
    }
    // Without a file base there is nothing to inherit, so "file:x" simply starts a path.
    if (!m_base || m_base->m_scheme != u"file") {
        enter(State::Path, -1);
        return;
    }
    m_url.m_host = m_base->m_host;
    m_url.m_path = m_base->m_path;
    m_url.m_query = m_base->m_query;
    if (c == '?') {
        m_url.m_query = QString();
        enter(State::Query);
    } else if (c == '#') {
        m_url.m_fragment = QString();
        enter(State::Fragment);
    } else if (c != endOfInput) {
        m_url.m_query.reset();
        // A reference with its own drive, such as "D|/b", replaces the whole base path instead of
        // being put below the base's drive.
        if (startsWithWindowsDriveLetter(m_pointer))
            m_url.m_path.clear();
        else
            shortenPath();
        enter(State::Path, -1);
    }
}

void UrlParser::fileSlashState(char32_t c)
{
    if (c == '/' || c == '\\') {
        enter(State::FileHost);
        return;
    }
    if (m_base && m_base->m_scheme == u"file") {
        m_url.m_host = m_base->m_host;
        if (!startsWithWindowsDriveLetter(m_pointer) && !m_base->m_path.isEmpty() &&
            isNormalizedWindowsDriveLetter(m_base->m_path.first()))
            m_url.m_path.append(m_base->m_path.first());
    }
    enter(State::Path, -1);
}

bool UrlParser::fileHostState(char32_t c)
{
    if (c != endOfInput && c != '/' && c != '\\' && c != '?' && c != '#') {
        appendCodePoint(m_buffer, c);
        return true;
    }
    // Undoes the step run() is about to make, so that the delimiter is read again by whichever
    // state is chosen below.
    --m_pointer;
    if (isWindowsDriveLetter(m_buffer)) {
        // "file://C:/x" names a drive, not a host; the buffer goes on into the path state.
        m_state = State::Path;
    } else if (m_buffer.isEmpty()) {
        m_url.m_host = QString();
        m_state = State::PathStart;
    } else {
        auto host = UrlHost::parse(m_buffer, false);
        if (!host)
            return false;
        if (*host == u"localhost")
            host = QString();
        m_url.m_host = host;
        m_buffer.clear();
        m_state = State::PathStart;
    }
    return true;
}

void UrlParser::pathStartState(char32_t c)
{
    if (m_url.isSpecial()) {
        enter(State::Path, c == '/' || c == '\\' ? 0 : -1);
    } else if (c == '?') {
        m_url.m_query = QString();
        enter(State::Query);
    } else if (c == '#') {
        m_url.m_fragment = QString();
        enter(State::Fragment);
    } else if (c != endOfInput) {
        enter(State::Path, c == '/' ? 0 : -1);
    }
}

void UrlParser::pathState(char32_t c)
{
    const bool slash = c == '/' || (c == '\\' && m_url.isSpecial());
    // Collects one segment, already encoded, until a slash, "?", "#" or the end completes it.
    if (!slash && c != endOfInput && c != '?' && c != '#') {
        PercentEncoding::append(m_buffer, c, PercentEncoding::Set::Path);
        return;
    }
    if (isDoubleDotSegment(m_buffer)) {
        shortenPath();
        // A dot segment at the end of the path stands for a directory, so an empty segment keeps
        // the final slash: "/a/b/.." becomes "/a/". Before a slash the next segment follows
        // anyway.
        if (!slash)
            m_url.m_path.append(QString());
    } else if (isSingleDotSegment(m_buffer)) {
        if (!slash)
            m_url.m_path.append(QString());
    } else {
        // Only the first segment of a file path can be a drive. Unless "C|" is stored as "C:",
        // shortenPath() would not recognise it and ".." would remove it.
        if (m_url.m_scheme == u"file" && m_url.m_path.isEmpty() && isWindowsDriveLetter(m_buffer))
            m_buffer[1] = u':';
        m_url.m_path.append(m_buffer);
    }
    // After a slash the state stays the same and the next segment starts empty, so "/a/" ends with
    // an empty segment.
    m_buffer.clear();
    if (c == '?') {
        m_url.m_query = QString();
        enter(State::Query);
    } else if (c == '#') {
        m_url.m_fragment = QString();
        enter(State::Fragment);
    }
}

void UrlParser::opaquePathState(char32_t c)
{
    QString &path = m_url.m_path.first();
    if (c == '?') {
        m_url.m_query = QString();
        enter(State::Query);
    } else if (c == '#') {
        m_url.m_fragment = QString();
        enter(State::Fragment);
    } else if (c == ' ') {
        // A space that would end the path once the query or fragment is removed is escaped, so that
        // serialising and parsing again gives the same path.
        const char32_t next = at(m_pointer + 1);
        // Only the space directly before the delimiter is escaped: "x  ?q" gives "x %20". One at
        // the very end cannot occur, since the input was trimmed.
        path += next == '?' || next == '#' ? QStringLiteral("%20") : QStringLiteral(" ");
    } else if (c != endOfInput) {
        PercentEncoding::append(path, c, PercentEncoding::Set::C0Control);
    }
}

void UrlParser::queryState(char32_t c)
{
    if (c == '#') {
        m_url.m_fragment = QString();
        enter(State::Fragment);
    } else if (c != endOfInput) {
        // The optional must hold a value here, so each state sets m_query to an empty string
        // before it enters this one. That also keeps a bare "?" apart from no query at all.
        PercentEncoding::append(*m_url.m_query, c,
                                m_url.isSpecial() ? PercentEncoding::Set::SpecialQuery : PercentEncoding::Set::Query);
    }
}

// The last state: a further "#" or "?" is ordinary text here. As with the query, m_fragment has to
// be set before the state is entered.
void UrlParser::fragmentState(char32_t c)
{
    if (c != endOfInput)
        PercentEncoding::append(*m_url.m_fragment, c, PercentEncoding::Set::Fragment);
}

} // namespace core
