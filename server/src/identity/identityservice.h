// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
} // namespace httplib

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
    [[nodiscard]] static std::optional<std::string> problemWithUrl(const std::string &url);

    /// @brief @p url must have passed problemWithUrl().
    IdentityService(const std::string &url, std::string apiKey);
    ~IdentityService();

    /// @brief Asks the service who holds @p idToken (accounts:lookup).
    Lookup lookup(const std::string &idToken) const;

    /// @brief Deletes the sign-in of the person who holds @p idToken (accounts:delete).
    [[nodiscard]] Outcome<void> deleteAccount(const std::string &idToken) const;

    /// @brief The base URL as given, for the operator's messages.
    const std::string &url() const { return m_url; }

private:
    struct Answer;
    /// @brief Whether a call may be sent again when a kept connection turned out closed under it: only one
    /// that changes nothing.
    enum class Retry { Safe, Unsafe };
    Answer post(const std::string &operation, const std::string &idToken, Retry retry) const;
    /// @brief One call on @p client; @p reused says whether its connection served a call before.
    Answer send(httplib::Client &client, const std::string &operation, const std::string &idToken) const;
    /// @brief A kept client when one is idle (@p reused), else a new one.
    std::unique_ptr<httplib::Client> takeClient(bool &reused) const;
    std::unique_ptr<httplib::Client> newClient() const;
    void returnClient(std::unique_ptr<httplib::Client> client) const;

    std::string m_url;
    std::string m_origin;
    std::string m_host; ///< as the URL gives it, IPv6 in brackets
    int m_port = 0;
    std::string m_basePath;
    std::string m_apiKey;
    // Clients whose connections stay open between calls, so that a look-up pays no TCP and TLS handshake;
    // one per call at a time, as a client serves one call at once.
    mutable std::mutex m_idleMutex;
    mutable std::vector<std::unique_ptr<httplib::Client>> m_idle;
};

} // namespace vaultserver
