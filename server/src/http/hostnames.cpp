// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/hostnames.h"

#include "core/loopback.h"
#include "core/textrules.h"

#include <algorithm>

namespace vaultserver {

namespace {

// Fixes the accepted host names at construction and checks each Host header against that list.
// Configured and bound names pass through the same normalising, because the later comparison is
// exact apart from case.
std::string asHostName(std::string_view address)
{
    const std::string name = TextRules::lowerCase(TextRules::trim(address));
    // "::1" gains brackets, "[::1]" keeps its own; front() is reached only when a colon was found,
    // so never on an empty name.
    return name.find(':') != std::string::npos && name.front() != '[' ? "[" + name + "]" : name;
}

} // namespace

HostNames::HostNames(std::string_view configured, const std::string &bindAddress)
{
    while (!configured.empty()) {
        const auto comma = configured.find(',');
        if (const std::string name = asHostName(configured.substr(0, comma)); !name.empty())
            m_names.push_back(name);
        configured = comma == std::string_view::npos ? std::string_view() : configured.substr(comma + 1);
    }
    // Configured names replace those of the bind address rather than adding to them.
    if (!m_names.empty())
        return;
    const std::string bound = asHostName(bindAddress);
    if (bound == "0.0.0.0" || bound == "[::]")
        m_names = {"localhost", "127.0.0.1", "[::1]"};
    else if (isLoopbackHost(bound))
        m_names = {"localhost", bound};
    else
        m_names = {bound};
}

bool HostNames::allows(std::string_view hostHeader) const
{
    // The port follows the last colon outside the brackets of an IPv6 address.
    const auto closing = hostHeader.rfind(']');
    const auto colon = hostHeader.rfind(':');
    // "[::1]:8080" is cut to "[::1]", while a bare "[::1]" stays whole because its last colon lies
    // inside the brackets.
    if (colon != std::string_view::npos && (closing == std::string_view::npos || colon > closing))
        hostHeader = hostHeader.substr(0, colon);
    const std::string name = TextRules::lowerCase(hostHeader);
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

} // namespace vaultserver
