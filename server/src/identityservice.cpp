// SPDX-License-Identifier: GPL-3.0-or-later
#include "identityservice.h"

#include "loopback.h"
#include "textrules.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <regex>
#include <thread>

namespace vaultserver {

namespace {

using nlohmann::json;

const std::regex &urlPattern()
{
    // Groups: 1 scheme, 2 host, 3 port without its colon, 4 path; problemWithUrl() and the
    // constructor read them by number. The host admits no "@" and the path no "?" or "#", which is
    // what keeps credentials, query and fragment out.
    static const std::regex pattern(R"(^(https?)://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?(/[^?#]*)?$)");
    return pattern;
}

// The error answers that are about the token or its person; anything else is the server's or the
// service's trouble and must not sign the person out.
bool refusesToken(const std::string &message)
{
    // Compared as prefixes, so a code followed by further detail in the same message still counts.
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

// Ends a call still under way at its deadline.
class CallDeadline
{
public:
    CallDeadline(httplib::Client &client, std::chrono::milliseconds limit)
        : m_watch([this, &client, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_ended.wait_for(lock, limit, [this] { return m_finished; }))
                  client.stop();
          })
    {
    }
    ~CallDeadline()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_ended.notify_one();
        m_watch.join();
    }
    CallDeadline(const CallDeadline &) = delete;
    CallDeadline &operator=(const CallDeadline &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_finished = false;
    std::thread m_watch;
};

} // namespace

// What post() hands to lookup() and deleteAccount(), which turn it into a verdict or an ApiError.
// Without an HTTP answer, the status stays 0, the body null, and the message holds the transport
// error.
struct IdentityService::Answer
{
    int status = 0; ///< 0 when no answer came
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

IdentityService::IdentityService(const std::string &url, std::string apiKey) : m_apiKey(std::move(apiKey))
{
    // The groups point into the caller's url, so they are copied out here. A url that does not
    // match would leave them empty and the origin a bare "://", hence the precondition.
    std::smatch parts;
    std::regex_match(url, parts, urlPattern());
    m_origin = parts[1].str();
    m_origin += "://";
    m_origin += parts[2].str();
    if (parts[3].matched) {
        m_origin += ':';
        m_origin += parts[3].str();
    }
    m_basePath = parts[4].str();
    while (!m_basePath.empty() && m_basePath.back() == '/')
        m_basePath.pop_back();
}

IdentityService::Answer IdentityService::post(const std::string &operation, const std::string &idToken) const
{
    httplib::Client client(m_origin);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_write_timeout(10);
    // The API key goes in a header rather than the query, so it never lands in an access log on the way.
    const httplib::Headers headers{{"x-goog-api-key", m_apiKey}};
    const CallDeadline deadline(client, callDeadline);
    const auto result = client.Post((m_basePath + "/accounts:" + operation).c_str(), headers,
                                    json{{"idToken", idToken}}.dump(), "application/json");
    Answer answer;
    if (!result) {
        answer.errorMessage = httplib::to_string(result.error());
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

IdentityService::Lookup IdentityService::lookup(const std::string &idToken) const
{
    const Answer answer = post("lookup", idToken);
    // Both the status and a known code are needed to refuse the token; a 400 with another message,
    // like a 500 or a timeout, ends as Unavailable.
    if (answer.status == 400 && refusesToken(answer.errorMessage))
        return {Verdict::Refused, {}};
    if (answer.status != 200 || !answer.body.is_object()) {
        std::cerr << "orvane-vault: the identity service gave no usable answer (" << answer.status << " "
                  << answer.errorMessage << ")\n";
        return {Verdict::Unavailable, {}};
    }

    // A proper 200 answer that lists no user means nobody holds the token, so this is Refused
    // rather than Unavailable.
    const auto users = answer.body.find("users");
    if (users == answer.body.end() || !users->is_array() || users->empty() || !(*users)[0].is_object())
        return {Verdict::Refused, {}};
    const json &user = (*users)[0];
    // Missing or wrongly typed fields read as empty text or false, so an absent emailVerified
    // counts as unverified and an absent localId is refused below.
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
    const Answer answer = post("delete", idToken);
    if (answer.status == 200)
        return {};
    // Tested separately because refusesToken() does not list this code; without this branch the
    // person would get the 503 below instead of being told to sign in again.
    if (answer.status == 400 && answer.errorMessage.rfind("CREDENTIAL_TOO_OLD_LOGIN_AGAIN", 0) == 0)
        return refuse(403, "recent-sign-in-required", "Sign in again, then delete your account.");
    if (answer.status == 400 && refusesToken(answer.errorMessage))
        return refuse(401, "invalid-token", "Sign in again to continue.");
    // Status 0 ends here too, and then the sign-in may have been deleted with only the answer
    // lost.
    std::cerr << "orvane-vault: the identity service did not delete a sign-in (" << answer.status << " "
              << answer.errorMessage << ")\n";
    return refuse(503, "identity-unavailable", "Your sign-in could not be deleted right now. Try again in a moment.");
}

} // namespace vaultserver
