// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loopback.h"

#include "core/textrules.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

namespace vaultserver {

// Judges the spelling alone, without a name lookup: the literal name first, then the text as IPv4,
// then as IPv6.
bool isLoopbackHost(std::string_view host)
{
    if (TextRules::lowerCase(host) == "localhost")
        return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string text(host);
    in_addr ipv4{};
    if (inet_pton(AF_INET, text.c_str(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    in6_addr ipv6{};
    return inet_pton(AF_INET6, text.c_str(), &ipv6) == 1 && IN6_IS_ADDR_LOOPBACK(&ipv6);
}

} // namespace vaultserver
