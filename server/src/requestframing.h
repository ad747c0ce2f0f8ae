// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apierror.h"

#include <cstddef>
#include <optional>

namespace httplib {
struct Request;
}

namespace vaultserver {

/// @brief Which request bodies the server agrees to read, judged from the headers alone: only a body of
/// declared length, sent as is.
class RequestFraming
{
public:
    /// @brief 411 for any Transfer-Encoding, 415 for a Content-Encoding other than identity, 413 for a declared
    /// length over @p maxBodyBytes, else nothing.
    static std::optional<ApiError> refusal(const httplib::Request &request, std::size_t maxBodyBytes);
};

} // namespace vaultserver
