// SPDX-License-Identifier: GPL-3.0-or-later
#include "requestframing.h"

#include "textrules.h"

#include <httplib.h>

#include <cstdint>

namespace vaultserver {

std::optional<ApiError> RequestFraming::refusal(const httplib::Request &request, std::size_t maxBodyBytes)
{
    // A body without a length cannot be bounded before it is read, and a compressed one only after it
    // has been inflated; the client sends neither.
    if (request.has_header("Transfer-Encoding"))
        return ApiError{411, "length-required", "The request body needs a Content-Length."};
    const auto encodings = request.headers.equal_range("Content-Encoding");
    for (auto header = encodings.first; header != encodings.second; ++header) {
        if (TextRules::lowerCase(TextRules::trim(header->second)) != "identity")
            return ApiError{415, "unsupported-encoding", "The request body must not be compressed."};
    }
    // Refused here rather than by the library, which would read the whole declared body to skip it.
    if (request.get_header_value<std::uint64_t>("Content-Length") > maxBodyBytes)
        return ApiError{413, "payload-too-large", "The request body is larger than 64 KiB."};
    return std::nullopt;
}

} // namespace vaultserver
