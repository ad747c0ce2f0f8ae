// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vaultserver {

/// @brief The text measures the client's forms use, applied to the UTF-8 the server receives.
class TextRules
{
public:
    /// @brief Length in UTF-16 code units (a character outside the Basic Multilingual Plane counts two), the
    /// unit of every length limit of the interface. @p text must be valid UTF-8.
    static std::size_t utf16Length(std::string_view text);

    /// @brief @p text without leading and trailing Unicode white space (the set JavaScript's trim() removes).
    static std::string_view trim(std::string_view text);

    /// @brief Whether @p text holds U+0000, which PostgreSQL's text cannot store.
    static bool hasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

    /// @brief A "valid e-mail address" as the HTML standard defines it for e-mail fields.
    static bool isEmailAddress(std::string_view text);

    /// @brief ASCII lower case; addresses name people by their lower-cased form.
    static std::string lowerCase(std::string_view text);
};

} // namespace vaultserver
