// SPDX-License-Identifier: GPL-3.0-or-later
#include "requestframing.h"

#include "requesthead.h"
#include "textrules.h"

#include <algorithm>
#include <cstdint>

namespace vaultserver {

namespace {

// More digits than any length the server takes, and few enough that the number cannot overflow.
constexpr std::size_t maxLengthDigits = 15;

const ApiError unframed{400, "bad-request", "The vault server could not read this request."};

std::optional<std::uint64_t> decimal(const std::string &text)
{
    if (text.empty() || text.size() > maxLengthDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(text);
}

} // namespace

std::optional<HeadRefusal> RequestFraming::refusal(const RequestHead &head, std::size_t maxBodyBytes)
{
    // A body without a length cannot be bounded before it is read, and a compressed one only after it
    // has been inflated; the client sends neither.
    if (head.count("Transfer-Encoding") > 0)
        return HeadRefusal{{411, "length-required", "The request body needs a Content-Length."},
                           "a Transfer-Encoding instead of a plain length"};
    // Two lengths, or one that some reader takes for another number ("0x76", "+5", "5, 5"), would let the
    // end of this request be the start of another for one of them.
    const std::size_t lengths = head.count("Content-Length");
    if (lengths > 1)
        return HeadRefusal{unframed, "Content-Length given twice"};
    if (lengths == 1 && !decimal(*head.value("Content-Length")))
        return HeadRefusal{unframed, "a Content-Length that is not a decimal number"};
    for (const auto &[name, value] : head.fields) {
        if (TextRules::lowerCase(name) != "content-encoding")
            continue;
        if (TextRules::lowerCase(value) != "identity")
            return HeadRefusal{{415, "unsupported-encoding", "The request body must not be compressed."},
                               "a compressed body"};
    }
    if (bodyLength(head) > maxBodyBytes)
        return HeadRefusal{{413, "payload-too-large", "The request body is larger than 64 KiB."},
                           "a body declared larger than 64 KiB"};
    return std::nullopt;
}

std::size_t RequestFraming::bodyLength(const RequestHead &head)
{
    const std::string *length = head.value("Content-Length");
    return length ? static_cast<std::size_t>(decimal(*length).value_or(0)) : 0;
}

} // namespace vaultserver
