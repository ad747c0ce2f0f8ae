// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/requesthead.h"

#include "core/textrules.h"

#include <algorithm>

namespace vaultserver {

namespace {

// Turns the text of a request head into a RequestHead or a reason for refusing it. parse() cuts
// the text at each CRLF, gives the first line to parseRequestLine() and splits the others at a
// colon, with small predicates judging each piece before it is stored. The work is done on views
// into the caller's text, and accepted pieces are copied. The lookups scan the stored fields in
// order, ignoring case.
bool isTokenCharacter(char c)
{
    static constexpr std::string_view marks = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           marks.find(c) != std::string_view::npos;
}

bool isToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

// Visible ASCII only: a target carries no white space, control character or raw byte above 0x7E.
bool isTarget(std::string_view text)
{
    // No cast is needed here: a byte from 0x80 up fails the lower bound where char is signed and
    // the upper one where it is not.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// A field value: visible characters, bytes above 0x7F (obs-text), spaces and tabs; never CR, LF, NUL or
// another control character.
bool isFieldValue(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xC3 is negative and would fail the test against
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
    });
}

std::string_view withoutSurroundingBlanks(std::string_view text)
{
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    // For " a b " begin is 1 and the last non-blank is at 3, so 3 characters remain; blanks inside
    // stay.
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

tl::expected<void, std::string> parseRequestLine(std::string_view line, RequestHead &head)
{
    const auto firstSpace = line.find(' ');
    // Starting at npos finds nothing, whereas npos + 1 would wrap to 0 and search from the front.
    const auto secondSpace = line.find(' ', firstSpace == std::string_view::npos ? firstSpace : firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos)
        return tl::unexpected(std::string("the request line is not method, target and version"));
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // A third space lands in the version and fails the comparison below; two spaces after the
    // method leave an empty target, which isTarget() refuses.
    const std::string_view version = line.substr(secondSpace + 1);
    if (!isToken(method))
        return tl::unexpected(std::string("the method is not a token"));
    if (!isTarget(target))
        return tl::unexpected(std::string("the request target is empty or holds white space or control characters"));
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return tl::unexpected(std::string("the version is not HTTP/1.1 or HTTP/1.0"));
    head.method = method;
    head.target = target;
    return {};
}

} // namespace

std::size_t RequestHead::count(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(fields.begin(), fields.end(), [name](const auto &field) {
        return TextRules::lowerCase(field.first) == TextRules::lowerCase(name);
    }));
}

// The pointer leads into fields, so it holds only while this head lives and its fields are
// unchanged.
const std::string *RequestHead::value(std::string_view name) const
{
    for (const auto &[fieldName, fieldValue] : fields) {
        if (TextRules::lowerCase(fieldName) == TextRules::lowerCase(name))
            return &fieldValue;
    }
    return nullptr;
}

tl::expected<RequestHead, std::string> RequestHead::parse(std::string_view text)
{
    RequestHead head;
    bool first = true;
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        if (end == std::string_view::npos)
            return tl::unexpected(std::string("the head does not end with an empty line"));
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        // A CR or LF alone would end the line for some readers and not for others.
        if (line.find_first_of("\r\n") != std::string_view::npos)
            return tl::unexpected(std::string("a line ends in a bare CR or LF"));
        if (first) {
            if (auto parsed = parseRequestLine(line, head); !parsed)
                return tl::unexpected(parsed.error());
            first = false;
            continue;
        }
        // This must come before front(), which an empty line does not allow. The line is already
        // cut off, so text holds just what follows the head.
        if (line.empty())
            return text.empty() ? tl::expected<RequestHead, std::string>(std::move(head))
                                : tl::unexpected(std::string("bytes follow the end of the head"));
        if (line.front() == ' ' || line.front() == '\t')
            return tl::unexpected(std::string("a field line is folded onto the next (obs-fold)"));
        // The first colon divides, so "Host: a:8080" gives the value "a:8080".
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return tl::unexpected(std::string("a field line has no colon"));
        if (!isToken(line.substr(0, colon)))
            return tl::unexpected(std::string("a field name is not a token (white space before the colon?)"));
        const std::string_view value = withoutSurroundingBlanks(line.substr(colon + 1));
        if (!isFieldValue(value))
            return tl::unexpected(std::string("a field value holds a control character"));
        // Repeated names stay separate entries, which is what lets count() report them.
        head.fields.emplace_back(line.substr(0, colon), value);
    }
    return tl::unexpected(std::string("the head does not end with an empty line"));
}

} // namespace vaultserver
