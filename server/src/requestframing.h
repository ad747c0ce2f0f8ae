// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apierror.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vaultserver {

struct RequestHead;

/// @brief A request refused from its head alone: its answer, and the reason its log line gives (never a
/// header's value, which the log does not show).
struct HeadRefusal
{
    ApiError error;
    std::string reason;
};

/// @brief Where a request ends, judged from its head alone: only a body of declared length, sent as is, is
/// read, and a length that two readers could take differently frames nothing.
class RequestFraming
{
public:
    /// @brief 400 for a Content-Length given twice or not a decimal number, 411 for any Transfer-Encoding, 415
    /// for a Content-Encoding other than identity, 413 for a declared length over @p maxBodyBytes, else nothing.
    static std::optional<HeadRefusal> refusal(const RequestHead &head, std::size_t maxBodyBytes);

    /// @brief The declared length of the body (0 without Content-Length), once refusal() found nothing.
    static std::size_t bodyLength(const RequestHead &head);
};

} // namespace vaultserver
