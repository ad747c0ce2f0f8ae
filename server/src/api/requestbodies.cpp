// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/requestbodies.h"

#include "core/textrules.h"
#include "crypto/base32.h"

#include <nlohmann/json.hpp>

namespace vaultserver {

namespace {

using nlohmann::json;

// Turns the text of a request body into the typed values the vault works with, or into a 400
// refusal. A body goes through object() first, which lets only a JSON object pass; the readers
// then look members up by name and return at the first broken rule, so the order of their checks
// decides which message a client sees. The text helper gives null both for a missing member and
// for one of another JSON type, which lets the readers test both cases at once. Members that no
// reader asks for are ignored.
const json *member(const json &body, const char *name)
{
    const auto found = body.find(name);
    // The pointer leads into the body itself, so it is valid only while that body lives unchanged.
    return found == body.end() ? nullptr : &*found;
}

const std::string *textMember(const json &body, const char *name)
{
    const json *value = member(body, name);
    return value && value->is_string() ? value->get_ptr<const std::string *>() : nullptr;
}

// The length is taken after trimming and in UTF-16 units, so a text of spaces has length 0 and
// fails a minimum of 1. The output is written before the checks, so it may hold a refused text
// when the result is false.
bool isTextBetween(const std::string *text, std::size_t minLength, std::size_t maxLength, std::string &trimmed)
{
    if (!text)
        return false;
    trimmed = TextRules::trim(*text);
    if (TextRules::hasNul(trimmed))
        return false;
    const std::size_t length = TextRules::utf16Length(trimmed);
    return length >= minLength && length <= maxLength;
}

bool hasInteger(const json &body, const char *name, int expected)
{
    const json *value = member(body, name);
    // A number written as 6.0 is not an integer here and is refused, as is the text "6". Comparing
    // as long long avoids narrowing: 4294967302 cut to 32 bits would pass for 6.
    return value && value->is_number_integer() && value->get<long long>() == expected;
}

bool hasText(const json &body, const char *name, const char *expected)
{
    const std::string *value = textMember(body, name);
    return value && *value == expected;
}

Outcome<std::string> emailAddress(const json &body)
{
    const std::string *text = textMember(body, "email");
    if (text) {
        std::string address = TextRules::lowerCase(TextRules::trim(*text));
        // This limit counts bytes, unlike the UTF-16 limits of the other texts. It applies to the
        // trimmed, lower-case address, which is also the form returned.
        if (address.size() <= RequestBodies::maxEmailLength && TextRules::isEmailAddress(address))
            return address;
    }
    return refuse(400, "invalid-email", "Enter a valid email address.");
}

} // namespace

Outcome<json> RequestBodies::object(const std::string &body)
{
    // The last argument turns exceptions off: malformed text then yields a discarded value, which
    // has to be tested before anything else is done with it.
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded())
        return refuse(400, "invalid-json", "The request body is not valid JSON.");
    if (!value.is_object())
        return refuse(400, "invalid-json", "The request body must be a JSON object.");
    return value;
}

Outcome<NewAccount> RequestBodies::newAccount(const json &body)
{
    NewAccount account;
    if (!isTextBetween(textMember(body, "name"), 1, maxNameLength, account.name))
        return refuse(400, "invalid-name", "Enter the service or platform name (up to 60 characters).");
    if (!isTextBetween(textMember(body, "login"), 1, maxLoginLength, account.login))
        return refuse(400, "invalid-login", "Enter a username, email, or account label (up to 255 characters).");

    const std::string *secret = textMember(body, "secret");
    if (!secret)
        return refuse(400, "invalid-secret", "Use a valid Base32 setup key (letters A–Z and digits 2–7).");
    if (auto problem = Base32::problem(*secret))
        return refuse(400, "invalid-secret", std::move(*problem));
    // The secret is kept exactly as sent, while the name and login above are stored trimmed.
    account.secret = *secret;

    const std::string *category = textMember(body, "category");
    if (!category || (*category != "Work" && *category != "Personal"))
        return refuse(400, "invalid-category", "Choose the Work or Personal collection.");
    account.category = *category;

    // These four settings are only checked, not copied into the account. Coming last, they are
    // reported only when all other members are in order.
    if (!hasText(body, "type", "totp") || !hasText(body, "algorithm", "SHA1") || !hasInteger(body, "digits", 6) ||
        !hasInteger(body, "period", 30))
        return refuse(400, "unsupported-settings",
                      "This setup uses unsupported code settings. Orvane supports SHA-1, 6-digit codes that refresh "
                      "every 30 seconds.");
    return account;
}

Outcome<AccessGrant> RequestBodies::accessGrant(const json &body)
{
    auto email = emailAddress(body);
    if (!email)
        return tl::unexpected(email.error());
    const std::string *access = textMember(body, "access");
    if (!access || (*access != "tokens" && *access != "both"))
        return refuse(400, "invalid-access", "Choose Tokens only or Tokens + credentials.");
    // Access is known to be "tokens" or "both" by now, so whatever is not "both" means tokens
    // only.
    return AccessGrant{std::move(*email), *access == "both" ? AccessLevel::Both : AccessLevel::Tokens};
}

Outcome<std::string> RequestBodies::accessRevoke(const json &body)
{
    return emailAddress(body);
}

Outcome<CredentialDecision> RequestBodies::credentialDecision(const json &body)
{
    auto email = emailAddress(body);
    if (!email)
        return tl::unexpected(email.error());
    const json *approve = member(body, "approve");
    // Only a real JSON boolean counts, so a missing member, 0 or "false" is refused rather than
    // taken as declining.
    if (!approve || !approve->is_boolean())
        return refuse(400, "invalid-decision", "Approve or decline the request.");
    return CredentialDecision{std::move(*email), approve->get<bool>()};
}

Outcome<StoredCredentials> RequestBodies::storedCredentials(const json &body)
{
    const std::string *username = textMember(body, "username");
    const std::string *password = textMember(body, "password");
    const std::string *notes = textMember(body, "notes");
    // All three members must be present as text, but each may be empty; the last check below
    // refuses only when there is nothing in any of them.
    if (!username || !password || !notes)
        return refuse(400, "invalid-credentials", "Send the username, password and notes as text.");
    // PostgreSQL's text cannot hold U+0000, and SQLite would keep what the other store cuts short.
    if (TextRules::hasNul(*username) || TextRules::hasNul(*password) || TextRules::hasNul(*notes))
        return refuse(400, "invalid-credentials", "The credentials cannot contain a NUL character.");
    // Lengths are measured on the untrimmed texts because those are what is returned: outer spaces
    // count towards the limit.
    if (TextRules::utf16Length(*username) > maxUsernameLength)
        return refuse(400, "invalid-credentials", "The username can have up to 255 characters.");
    if (TextRules::utf16Length(*password) > maxPasswordLength)
        return refuse(400, "invalid-credentials", "The password can have up to 1024 characters.");
    if (TextRules::utf16Length(*notes) > maxNotesLength)
        return refuse(400, "invalid-credentials", "The notes can have up to 4000 characters.");
    // The same rule as the form: a password of spaces is a password, a username of spaces is nothing.
    if (TextRules::trim(*username).empty() && password->empty() && TextRules::trim(*notes).empty())
        return refuse(400, "empty-credentials", "Enter a username, password, or notes before saving.");
    return StoredCredentials{*username, *password, *notes};
}

} // namespace vaultserver
