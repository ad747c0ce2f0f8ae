// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/textrules.h"

#include <algorithm>
#include <regex>

namespace vaultserver {

namespace {

// Measures, trims and matches UTF-8 text without converting it as a whole. Trimming walks inward
// from both ends and decodes one code point at a time, while the length count needs only the lead
// bytes. The trimmed result is a view into the caller's text and must not outlive it.
bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the code point that starts at text[at]; the text is valid UTF-8 (the JSON reader checked it).
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t &length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length, and the mask keeps its payload bits: 0xE3 means 3 bytes and
    // mask 0x0F, so E3 80 80 decodes to U+3000.
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

} // namespace

std::size_t TextRules::utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, so a character counts once, at its lead byte; a lead of
        // 0xF0 or more needs a surrogate pair.
        if (!isContinuation(byte))
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string_view TextRules::trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t length = 0;
    while (begin < text.size() && isWhiteSpace(codePointAt(text, begin, length)))
        begin += length;
    std::size_t end = text.size();
    while (end > begin) {
        // Backs up from the last byte to the lead byte of the last character, since decoding can
        // only start there.
        std::size_t start = end - 1;
        while (start > begin && isContinuation(static_cast<unsigned char>(text[start])))
            --start;
        if (!isWhiteSpace(codePointAt(text, start, length)))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool TextRules::isEmailAddress(std::string_view text)
{
    static const std::regex pattern(R"([a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)"
                                    R"((?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*)");
    return std::regex_match(text.begin(), text.end(), pattern);
}

std::string TextRules::lowerCase(std::string_view text)
{
    std::string lower(text);
    // Bytes of multi-byte characters lie above 0x7F, so they pass through unchanged.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

} // namespace vaultserver
