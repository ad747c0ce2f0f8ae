// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <string>

namespace vaultserver {

/// @brief The file that holds the vault's AES-256 key: exactly 32 random bytes, readable by its owner only.
class KeyFile
{
public:
    static bool exists(const std::string &path);

    /// @brief The key, or why it cannot be used (a sentence for the operator; never the key itself). A file
    /// that its group or others may read or change is refused.
    [[nodiscard]] static tl::expected<std::string, std::string> load(const std::string &path);

    /// @brief Writes a fresh random key to a file that must not exist yet, with mode 0600, and syncs it and
    /// its folder to disk.
    [[nodiscard]] static tl::expected<std::string, std::string> create(const std::string &path);
};

} // namespace vaultserver
