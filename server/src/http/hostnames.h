// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vaultserver {

/// @brief The names a request's Host header may give for this server. A web page that has a name of its
/// own resolve to the loopback address (DNS rebinding) still sends its own name, so any other is refused.
class HostNames
{
public:
    /// @param configured comma-separated names, for a server reached through a proxy or by a name of its
    /// own; when empty, the names of @p bindAddress: the address itself, and localhost for a loopback or
    /// wildcard address (which the loopback addresses also join).
    HostNames(std::string_view configured, const std::string &bindAddress);

    /// @brief Whether @p hostHeader ("name" or "name:port", IPv6 in brackets) names one of them; the port is
    /// not compared.
    bool allows(std::string_view hostHeader) const;

private:
    std::vector<std::string> m_names; ///< lower case, IPv6 in brackets
};

} // namespace vaultserver
