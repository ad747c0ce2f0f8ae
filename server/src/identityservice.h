// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apierror.h"
#include "person.h"

#include <optional>
#include <string>

namespace vaultserver {

/// @brief The accounts REST interface of the identity service (Firebase Authentication, or its emulator),
/// reached at a base URL such as https://identitytoolkit.googleapis.com/v1.
class IdentityService
{
public:
    enum class Verdict {
        Accepted,    ///< the token is current and names the person
        Refused,     ///< the token is malformed, expired, revoked, or its person is gone or disabled
        Unavailable, ///< no usable answer: network failure, outage or a misconfigured server
    };

    struct Lookup
    {
        Verdict verdict = Verdict::Unavailable;
        Person person;
    };

    /// @brief Why @p url cannot serve as the base URL (a sentence for the operator), or nothing. Plain http is
    /// allowed only to the loopback host, where the emulator runs, so tokens never cross a network in clear.
    static std::optional<std::string> problemWithUrl(const std::string &url);

    /// @brief @p url must have passed problemWithUrl().
    IdentityService(const std::string &url, std::string apiKey);

    /// @brief Asks the service who holds @p idToken (accounts:lookup).
    Lookup lookup(const std::string &idToken) const;

    /// @brief Deletes the sign-in of the person who holds @p idToken (accounts:delete).
    Outcome<void> deleteAccount(const std::string &idToken) const;

private:
    struct Answer;
    Answer post(const std::string &operation, const std::string &idToken) const;

    std::string m_origin;
    std::string m_basePath;
    std::string m_apiKey;
};

} // namespace vaultserver
