// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/httpreply.h"
#include "api/requestbodies.h"
#include "core/apierror.h"
#include "core/person.h"

#include <functional>
#include <string>
#include <utility>

namespace httplib {
struct Request;
} // namespace httplib

namespace vaultserver {

class Authenticator;
class Router;
class WorkTurns;

/// @brief Adds the vault's endpoints to a Router, each behind the bearer-token gate: the person is known,
/// the account id in the path (the one group a pattern may hold) has the form of the vault's ids, and a work
/// turn is held while the handler runs. A route with a body has it parsed into its typed value first, so a
/// handler states its inputs and an unreadable body never reaches it.
class ApiRoutes
{
public:
    enum class Gate {
        SignedIn, ///< any person with a valid token
        Verified, ///< the vault itself: a verified address only
    };
    using Handler =
        std::function<Outcome<HttpReply>(const httplib::Request &, const Person &, const std::string &accountId)>;
    template <typename Body>
    using BodyParser = Outcome<Body> (*)(const nlohmann::json &);
    template <typename Body>
    using BodyHandler = std::function<Outcome<HttpReply>(const Person &, const std::string &accountId, const Body &)>;

    /// The path of one account; its group is the account id.
    static const std::string accountPath;

    ApiRoutes(Router &router, const Authenticator &authenticator, WorkTurns &turns);

    void add(const char *method, const std::string &pattern, Gate gate, Handler handler);

    /// @brief As add, for a handler of the JSON object body that @p parse reads.
    template <typename Body>
    void addWithBody(const char *method, const std::string &pattern, Gate gate, BodyParser<Body> parse,
                     BodyHandler<Body> handler)
    {
        add(method, pattern, gate,
            [parse, handler = std::move(handler)](const httplib::Request &request, const Person &person,
                                                  const std::string &accountId) -> Outcome<HttpReply> {
                const auto body = RequestBodies::object(bodyOf(request)).and_then(parse);
                if (!body)
                    return tl::unexpected(body.error());
                return handler(person, accountId, *body);
            });
    }

    /// @brief The empty JSON object that tells the client a change was made, or why it was not.
    [[nodiscard]] static Outcome<HttpReply> done(const Outcome<void> &outcome);

private:
    static const std::string &bodyOf(const httplib::Request &request);

    Router &m_router;
    const Authenticator &m_authenticator;
    WorkTurns &m_turns;
};

} // namespace vaultserver
