// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vaultserver {

/// @brief A request's line and header fields, read strictly (RFC 9112): whatever could be read two ways by
/// two readers, as a proxy in front and this server behind, is no request at all.
struct RequestHead
{
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> fields; ///< names as sent, values without surrounding white space

    /// @brief How many field lines carry @p name (compared without regard to case).
    std::size_t count(std::string_view name) const;
    /// @brief The value of the first field line named @p name; nullptr when there is none.
    const std::string *value(std::string_view name) const;

    /// @brief @p head must be the request up to and including the empty line that ends its fields. Refuses,
    /// with the reason for the log, a request line that is not method, target and HTTP/1.0 or HTTP/1.1
    /// separated by single spaces; a line not ended by CRLF; a field name that is not a token (white space
    /// before the colon among them); a continuation line (obs-fold); a control character in a value.
    [[nodiscard]] static tl::expected<RequestHead, std::string> parse(std::string_view head);
};

} // namespace vaultserver
