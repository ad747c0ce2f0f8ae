// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace core {

/// @brief The URL Standard's host parser: domains (lower-cased, internationalised names through IDNA),
/// IPv4 addresses in all their historic spellings, IPv6 addresses, and the opaque hosts of non-special
/// schemes.
class UrlHost
{
public:
    /// @brief The serialised host of `input` (IPv6 in brackets, IPv4 in dotted decimal), or nothing where
    /// the Standard fails. `isOpaque` is true for URLs of non-special schemes, whose hosts are kept as written.
    static std::optional<QString> parse(const QString &input, bool isOpaque);
};

} // namespace core
