// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <functional>
#include <string>

namespace vaultserver {

/// @brief How the server runs, from command-line flags or, where a flag is absent, the environment.
struct Settings
{
    std::string bindAddress = "127.0.0.1";
    int port = 4317; ///< 0 takes a free port, which the start-up line reports
    std::string databasePath = "orvane-vault.db";
    std::string keyFilePath = "orvane-vault.key";
    std::string identityUrl = "https://identitytoolkit.googleapis.com/v1";
    std::string apiKey;
    std::string projectId;   ///< the identity project whose tokens are accepted (their aud and iss)
    std::string hostNames;   ///< comma-separated Host names to answer to; empty: those of the bind address
    std::string metricsBind; ///< ADDRESS:PORT of the metrics listener; empty: none
    bool helpRequested = false;
    bool versionRequested = false;

    using Environment = std::function<const char *(const char *name)>;

    /// @brief The settings, or why they cannot be used (a sentence for the operator).
    [[nodiscard]] static tl::expected<Settings, std::string> parse(int argc, const char *const *argv,
                                                                   const Environment &environment);

    static std::string helpText();
};

} // namespace vaultserver
