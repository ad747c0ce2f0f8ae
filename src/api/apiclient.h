// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/endpoint.h"
#include "api/replyreader.h"
#include "api/requestoptions.h"
#include "core/buildsettings.h"
#include "core/result.h"
#include "identity/identitysession.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace identity {
class IdentityClient;
}

namespace api {

/// @brief The one way to the vault server. It checks the server's origin, sends JSON under "/api" with the
/// session's ID token, turns every refusal into one error shape, and keeps the identity session in step:
/// it signs in with the identity service before the server hears of a sign-in, and signs the identity
/// user out after a 401 answer and after "/auth/logout".
///
/// No retry: callers decide whether to try again. A request whose answer makes no progress for `stallLimit`
/// fails, so that no page waits for ever on a server that stopped halfway.
class ApiClient
{
public:
    static constexpr std::chrono::milliseconds defaultStallLimit{30'000};

    ApiClient(const core::BuildSettings &settings, QNetworkAccessManager *network, identity::IdentityClient *identity,
              std::chrono::milliseconds stallLimit = defaultStallLimit);

    /// @brief Sends one request. The answer is the parsed JSON (an empty object when the body is empty or
    /// not JSON); for "/auth/login" and "/auth/register" it is the new identity session with the answer's
    /// members merged over it.
    /// @param session whose token goes with the request; none only for sign-in and registration
    [[nodiscard]] QCoro::Task<core::Result<QJsonValue>>
    apiRequest(QString path, RequestOptions options = {}, std::optional<identity::IdentitySession> session = {});

    /// @brief Lets @p network take requests too: each request goes through the manager with the fewest out.
    /// Qt reads the head of every answer a byte per system call on the one thread of the manager that sent it,
    /// and opens at most six connections to a host for each manager, so a large vault's hundreds of code
    /// requests queued behind one thread; shared by two managers they have two threads and twelve
    /// connections, while a lone request still takes the first. @p network refuses what the first one refuses
    /// (the same allow-list) and outlives this object.
    void shareRequestsWith(QNetworkAccessManager *network);

    /// @brief Sends a catalogue request and reads its reply record.
    template <typename Reply>
    [[nodiscard]] QCoro::Task<core::Result<Reply>> request(Endpoint<Reply> endpoint,
                                                           std::optional<identity::IdentitySession> session = {})
    {
        const auto answer = co_await apiRequest(endpoint.path, endpoint.options, std::move(session));
        if (!answer)
            co_return tl::unexpected(answer.error());
        co_return ReplyReader<Reply>::read(*answer);
    }

private:
    [[nodiscard]] QCoro::Task<core::Result<QJsonValue>> send(QString path, RequestOptions options,
                                                             std::optional<QString> token,
                                                             std::optional<identity::IdentitySession> signedIn);

    struct Network
    {
        QNetworkAccessManager *manager;
        int out = 0; ///< requests sent through it and not yet answered
    };
    class OutThrough;

    /// The server's origin from the build settings, or why they name none: read once, not per request.
    core::Result<QString> m_origin;
    QList<Network> m_networks;
    identity::IdentityClient *m_identity;
    std::chrono::milliseconds m_stallLimit;
};

} // namespace api
