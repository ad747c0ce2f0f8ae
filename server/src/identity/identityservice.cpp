// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityservice.h"

#include "core/loopback.h"
#include "core/textrules.h"
#include "identity/connectfailure.h"
#include "telemetry/serverlog.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>

namespace vaultserver {

namespace {

using nlohmann::json;

const std::regex &urlPattern()
{
    static const std::regex pattern(R"(^(https?)://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?(/[^?#]*)?$)");
    return pattern;
}

// The error answers that are about the token or its person; anything else is the server's or the
// service's trouble and must not sign the person out.
bool refusesToken(const std::string &message)
{
    for (const char *code : {"INVALID_ID_TOKEN", "TOKEN_EXPIRED", "USER_NOT_FOUND", "USER_DISABLED", "MISSING_ID_TOKEN",
                             "INVALID_IDP_RESPONSE"}) {
        if (message.rfind(code, 0) == 0)
            return true;
    }
    return false;
}

// One deadline for the whole call, answer included: the library's timeouts are per read, so an answer
// dripping a byte at a time would hold the call, its look-up slot and the request for as long as it drips.
constexpr std::chrono::seconds callDeadline{10};

// Ends a call still under way at its deadline; a client so stopped has lost its connection.
class CallDeadline
{
public:
    CallDeadline(httplib::Client &client, std::chrono::milliseconds limit)
        : m_watch([this, &client, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_ended.wait_for(lock, limit, [this] { return m_finished; })) {
                  m_stopped = true;
                  client.stop();
              }
          })
    {
    }
    ~CallDeadline() { end(); }

    /// @brief Ends the watch: whether the deadline came first and stopped the call.
    bool end()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_ended.notify_one();
        if (m_watch.joinable())
            m_watch.join();
        return m_stopped;
    }

    CallDeadline(const CallDeadline &) = delete;
    CallDeadline &operator=(const CallDeadline &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_finished = false;
    bool m_stopped = false;
    std::thread m_watch;
};

// Look-ups run four at once at most; a few more cover a deletion among them.
constexpr std::size_t maxIdleConnections = 8;

// Why no answer came, in the operator's words.
std::string unreachable(httplib::Error error, const std::string &host, int port)
{
    switch (error) {
    case httplib::Error::Connection:
        return connectFailure(host, port);
    case httplib::Error::ConnectionTimeout:
        return "no connection within 5 s";
    case httplib::Error::Read:
        return "no answer within 10 s, or the connection broke";
    case httplib::Error::Write:
        return "the request could not be sent";
    case httplib::Error::SSLConnection:
        return "the TLS handshake failed";
    case httplib::Error::SSLServerVerification:
        return "its TLS certificate does not verify";
    default:
        return httplib::to_string(error);
    }
}

// The operator's line for an answer that the vault cannot use; never with the token.
std::string unusable(const std::string &url, int status, const std::string &unreachableWhy,
                     const std::string &errorMessage)
{
    if (status == 0)
        return "cannot reach the identity service at " + url + ": " + unreachableWhy;
    return "the identity service at " + url + " gave no usable answer (status " + std::to_string(status) +
           (errorMessage.empty() ? std::string() : " " + errorMessage) + ")";
}

} // namespace

struct IdentityService::Answer
{
    int status = 0;          ///< 0 when no answer came
    std::string unreachable; ///< why no answer came
    json body;
    std::string errorMessage; ///< the service's error.message, without the token
};

std::optional<std::string> IdentityService::problemWithUrl(const std::string &url)
{
    std::smatch parts;
    if (!std::regex_match(url, parts, urlPattern()))
        return "the identity URL " + url + " is not an http(s) URL without credentials, query or fragment";
    if (parts[1] == "http" && !isLoopbackHost(parts[2].str()))
        return "the identity URL must use https unless it points at the loopback host (the emulator)";
    return std::nullopt;
}

IdentityService::IdentityService(const std::string &url, std::string apiKey) : m_url(url), m_apiKey(std::move(apiKey))
{
    std::smatch parts;
    std::regex_match(url, parts, urlPattern());
    m_origin = parts[1].str();
    m_origin += "://";
    m_origin += parts[2].str();
    m_host = parts[2].str();
    m_port = parts[3].matched ? std::stoi(parts[3].str()) : parts[1] == "https" ? 443 : 80;
    if (parts[3].matched) {
        m_origin += ':';
        m_origin += parts[3].str();
    }
    m_basePath = parts[4].str();
    while (!m_basePath.empty() && m_basePath.back() == '/')
        m_basePath.pop_back();
}

IdentityService::~IdentityService() = default;

std::unique_ptr<httplib::Client> IdentityService::takeClient(bool &reused) const
{
    {
        const std::lock_guard lock(m_idleMutex);
        if (!m_idle.empty()) {
            auto client = std::move(m_idle.back());
            m_idle.pop_back();
            reused = true;
            return client;
        }
    }
    reused = false;
    return newClient();
}

std::unique_ptr<httplib::Client> IdentityService::newClient() const
{
    auto client = std::make_unique<httplib::Client>(m_origin);
    client->set_keep_alive(true);
    // A call goes out in more than one write: on a kept connection, Nagle's algorithm would hold the body
    // back until the service's delayed ACK, some 40 ms a call.
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    client->set_write_timeout(10);
    return client;
}

void IdentityService::returnClient(std::unique_ptr<httplib::Client> client) const
{
    const std::lock_guard lock(m_idleMutex);
    if (m_idle.size() < maxIdleConnections)
        m_idle.push_back(std::move(client));
}

IdentityService::Answer IdentityService::send(httplib::Client &client, const std::string &operation,
                                              const std::string &idToken) const
{
    // The API key goes in a header rather than the query, so it never lands in an access log on the way.
    const httplib::Headers headers{{"x-goog-api-key", m_apiKey}};
    CallDeadline deadline(client, callDeadline);
    const auto result = client.Post((m_basePath + "/accounts:" + operation).c_str(), headers,
                                    json{{"idToken", idToken}}.dump(), "application/json");
    Answer answer;
    // A call the deadline stopped has no answer, whatever came of it, and its client no connection to keep.
    if (deadline.end()) {
        answer.unreachable = "no whole answer within 10 s";
        return answer;
    }
    if (!result) {
        answer.unreachable = unreachable(result.error(), m_host, m_port);
        return answer;
    }
    answer.status = result->status;
    answer.body = json::parse(result->body, nullptr, false);
    if (answer.status != 200 && answer.body.is_object()) {
        const auto error = answer.body.find("error");
        if (error != answer.body.end() && error->is_object() && error->contains("message") &&
            (*error)["message"].is_string())
            answer.errorMessage = (*error)["message"].get<std::string>();
    }
    return answer;
}

IdentityService::Answer IdentityService::post(const std::string &operation, const std::string &idToken,
                                              Retry retry) const
{
    bool reused = false;
    auto client = takeClient(reused);
    const auto sent = std::chrono::steady_clock::now();
    Answer answer = send(*client, operation, idToken);
    // A kept connection that the service closed just as the call went out fails at once, without an answer;
    // a call that changes nothing goes once more, on a connection of its own. A service that let the call
    // time out is not asked twice: the request has waited long enough.
    if (answer.status == 0 && reused && retry == Retry::Safe &&
        std::chrono::steady_clock::now() - sent < std::chrono::seconds(1)) {
        client = newClient();
        answer = send(*client, operation, idToken);
    }
    if (answer.status != 0)
        returnClient(std::move(client));
    return answer;
}

IdentityService::Lookup IdentityService::lookup(const std::string &idToken) const
{
    const Answer answer = post("lookup", idToken, Retry::Safe);
    if (answer.status == 400 && refusesToken(answer.errorMessage))
        return {Verdict::Refused, {}};
    if (answer.status != 200 || !answer.body.is_object()) {
        ServerLog::error(unusable(m_url, answer.status, answer.unreachable, answer.errorMessage));
        return {Verdict::Unavailable, {}};
    }

    const auto users = answer.body.find("users");
    if (users == answer.body.end() || !users->is_array() || users->empty() || !(*users)[0].is_object())
        return {Verdict::Refused, {}};
    const json &user = (*users)[0];
    const auto text = [&user](const char *name) {
        const auto found = user.find(name);
        return found != user.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto flag = [&user](const char *name) {
        const auto found = user.find(name);
        return found != user.end() && found->is_boolean() && found->get<bool>();
    };
    Person person{text("localId"), TextRules::lowerCase(text("email")), flag("emailVerified")};
    // The vault knows people by their e-mail address; a sign-in without one (anonymous) has no vault.
    if (person.uid.empty() || person.email.empty() || flag("disabled"))
        return {Verdict::Refused, {}};
    return {Verdict::Accepted, std::move(person)};
}

Outcome<void> IdentityService::deleteAccount(const std::string &idToken) const
{
    const Answer answer = post("delete", idToken, Retry::Unsafe);
    if (answer.status == 200)
        return {};
    if (answer.status == 400 && answer.errorMessage.rfind("CREDENTIAL_TOO_OLD_LOGIN_AGAIN", 0) == 0)
        return refuse(403, "recent-sign-in-required", "Sign in again, then delete your account.");
    if (answer.status == 400 && refusesToken(answer.errorMessage))
        return refuse(401, "invalid-token", "Sign in again to continue.");
    ServerLog::error("a sign-in was not deleted: " +
                     unusable(m_url, answer.status, answer.unreachable, answer.errorMessage));
    return refuse(503, "identity-unavailable", "Your sign-in could not be deleted right now. Try again in a moment.");
}

} // namespace vaultserver
