// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include "core/loopback.h"
#include "identity/identityservice.h"

#include <array>
#include <charconv>
#include <optional>

namespace vaultserver {

namespace {

// Merges built-in defaults, environment variables and command-line flags into one Settings value,
// or gives a sentence saying why it cannot be used. A table ties each text field to its flag and
// variable; parse walks it once for the environment and again for each argument, so a flag
// overrides its variable. The port travels as text beside the table and is converted once at the
// end. Checks on the values run only after all sources are merged, so an overridden value is not
// judged, and a request for help or the version returns before them.
struct Option
{
    const char *flag;
    const char *variable;
    std::string Settings::*field;
};

// The size must match the number of rows. More rows than the size do not compile; fewer would
// leave entries whose null flag and variable parse would still look up and compare.
const std::array<Option, 8> textOptions = {{
    {"--bind", "ORVANE_VAULT_BIND", &Settings::bindAddress},
    {"--database", "ORVANE_VAULT_DATABASE", &Settings::databasePath},
    {"--key-file", "ORVANE_VAULT_KEY_FILE", &Settings::keyFilePath},
    {"--identity-url", "ORVANE_VAULT_IDENTITY_URL", &Settings::identityUrl},
    {"--api-key", "ORVANE_VAULT_API_KEY", &Settings::apiKey},
    {"--project-id", "ORVANE_VAULT_PROJECT_ID", &Settings::projectId},
    {"--host-names", "ORVANE_VAULT_HOST_NAMES", &Settings::hostNames},
    {"--metrics-bind", "ORVANE_VAULT_METRICS_BIND", &Settings::metricsBind},
}};

// The port stays out of the table because its field is an int, while the table's member pointers
// reach only std::string fields.
constexpr const char *portFlag = "--port";
constexpr const char *portVariable = "ORVANE_VAULT_PORT";

// Joined to the directory from CREDENTIALS_DIRECTORY, so it must equal the name given in
// LoadCredential: a directory /run/creds gives /run/creds/vault.key.
constexpr const char *credentialKeyName = "vault.key";

// True only when the whole text is a number in range: "" and "80a" fail, the latter because
// parsing stops before the end. "70000" fits an int and fails only the range check, by which time
// port already holds 70000, so callers must not use port after a false result.
bool parsePort(const std::string &text, int &port)
{
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    return error == std::errc() && stop == end && port >= 0 && port <= 65535;
}

// "ADDRESS:PORT" ("[::1]:9464" for IPv6) as given, a bare PORT on the loopback address, or nothing when
// it is neither.
std::optional<std::string> metricsAddress(const std::string &text)
{
    int port = 0;
    if (parsePort(text, port))
        return "127.0.0.1:" + text;
    // The last colon is the separator, since an IPv6 address has colons of its own: "[::1]:9464"
    // splits into "[::1]" and "9464". Refusing a colon at position 0 also guarantees that the
    // address below is not empty, which front() and back() require.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || !parsePort(text.substr(colon + 1), port))
        return std::nullopt;
    const std::string address = text.substr(0, colon);
    const bool bracketed = address.front() == '[' && address.back() == ']';
    // Without brackets, "::1:9464" could be an address with a port or just a longer address, so it
    // is refused. The address is not checked further here: "localhost:9464" passes.
    if (!bracketed && address.find(':') != std::string::npos)
        return std::nullopt;
    return text;
}

} // namespace

tl::expected<Settings, std::string> Settings::parse(int argc, const char *const *argv, const Environment &environment)
{
    Settings settings;
    // Starts from the default so that one conversion at the end serves all sources. A malformed
    // ORVANE_VAULT_PORT does no harm when a valid --port replaces it.
    std::string portText = std::to_string(settings.port);
    bool keyFileGiven = false;
    for (const Option &option : textOptions) {
        // A variable that is set but empty counts as absent and leaves the default in place. An
        // empty flag value such as "--database=" is stored instead, and is caught by the path
        // check further down.
        if (const char *value = environment(option.variable); value && *value) {
            settings.*option.field = value;
            // Remembered separately because keyFilePath has a default: its content alone cannot
            // tell whether somebody chose it, and the systemd credential may replace only an
            // unchosen path.
            keyFileGiven |= option.field == &Settings::keyFilePath;
        }
    }
    if (const char *value = environment(portVariable); value && *value)
        portText = value;

    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Returns at once, so help works without the required API key and project id; the
        // arguments after it are not looked at.
        if (argument == "--help" || argument == "-h") {
            settings.helpRequested = true;
            return settings;
        }
        if (argument == "--version") {
            settings.versionRequested = true;
            return settings;
        }
        // Both "--flag value" and "--flag=value".
        const auto equals = argument.find('=');
        // Only the first equals sign splits, so a value may contain more of them. Without one,
        // find gives npos and substr returns the whole argument as the flag.
        const std::string flag = argument.substr(0, equals);
        std::string value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < argc)
            value = argv[++i];
        else
            return tl::unexpected("the option " + flag + " needs a value (see --help)");

        if (flag == portFlag) {
            portText = value;
            continue;
        }
        bool known = false;
        for (const Option &option : textOptions) {
            if (flag == option.flag) {
                settings.*option.field = value;
                known = true;
                keyFileGiven |= option.field == &Settings::keyFilePath;
            }
        }
        if (!known)
            return tl::unexpected("unknown option " + flag + " (see --help)");
    }

    // Under systemd the key may come as a credential (LoadCredential=vault.key:…), which a key file named
    // by flag or environment overrides.
    if (const char *credentials = environment("CREDENTIALS_DIRECTORY"); credentials && *credentials && !keyFileGiven)
        settings.keyFilePath = std::string(credentials) + "/" + credentialKeyName;

    if (!parsePort(portText, settings.port))
        return tl::unexpected("the port must be a number from 0 to 65535, not " + portText);
    // Empty means no metrics listener and skips the check. Otherwise the normalised form is stored
    // back, so later readers always find an address and a port.
    if (!settings.metricsBind.empty()) {
        const auto address = metricsAddress(settings.metricsBind);
        if (!address)
            return tl::unexpected("the metrics address must be ADDRESS:PORT ([ADDRESS]:PORT for IPv6) or PORT, not " +
                                  settings.metricsBind);
        settings.metricsBind = *address;
    }
    if (settings.databasePath.empty() || settings.keyFilePath.empty())
        return tl::unexpected(std::string("the database and the key file need a path"));
    if (auto problem = IdentityService::problemWithUrl(settings.identityUrl))
        return tl::unexpected(*problem);
    // The emulator accepts any token that decodes, signed or not: a server that trusts it must be reachable
    // from this machine alone.
    if (settings.identityUrl.rfind("http://", 0) == 0 && !isLoopbackHost(settings.bindAddress))
        return tl::unexpected("the identity URL " + settings.identityUrl +
                              " is plain http (the emulator), so the server must listen on a loopback address"
                              " only, not " +
                              settings.bindAddress);
    // This key and the project id have no usable default, so a start without them ends here with a
    // message naming the missing flag.
    if (settings.apiKey.empty())
        return tl::unexpected(std::string("the identity service's web API key is missing (--api-key)"));
    // The identity service vouches for tokens of any project it serves; only this one's people are ours.
    if (settings.projectId.empty())
        return tl::unexpected(std::string("the identity project's id is missing (--project-id)"));
    return settings;
}

// The defaults in brackets are plain text, not taken from Settings: changing an initialiser there,
// such as port 4317, means changing it here too.
std::string Settings::helpText()
{
    return R"(Usage: orvane-vault [options]

The Orvane vault server: the REST interface under /api that the Orvane client uses,
with setup keys and credentials stored encrypted in SQLite or PostgreSQL. People sign in with the
identity service (Firebase Authentication or its emulator); each request's bearer
ID token is checked with that service.

Usage: orvane-vault copy-database FROM TO
  copies a vault between stores (either an SQLite file or a postgresql:// URI) into an
  empty database; the same key file opens the copy.

Usage: orvane-vault backup [--database PATH|URI] FILE
  copies the vault, while its servers run, into FILE: a new SQLite file only its owner may
  read, checked once written. Restore it with copy-database.

Options (each may also come from the environment variable shown):
  --bind ADDRESS        address to listen on            ORVANE_VAULT_BIND       [127.0.0.1]
  --port PORT           port; 0 takes a free one        ORVANE_VAULT_PORT       [4317]
  --database PATH|URI   SQLite database file, or a      ORVANE_VAULT_DATABASE   [orvane-vault.db]
                        postgresql:// URI
  --key-file PATH       AES-256 key file, created with  ORVANE_VAULT_KEY_FILE   [orvane-vault.key, or
                        mode 0600 when absent           $CREDENTIALS_DIRECTORY/vault.key under systemd]
  --identity-url URL    base URL of the identity        ORVANE_VAULT_IDENTITY_URL
                        service's accounts API          [https://identitytoolkit.googleapis.com/v1]
                        (emulator: http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1)
  --api-key KEY         the identity project's web      ORVANE_VAULT_API_KEY    (required)
                        API key (any value for the emulator)
  --project-id ID       the identity project whose ID   ORVANE_VAULT_PROJECT_ID (required)
                        tokens are accepted (emulator:
                        its demo- project, demo-orvane)
  --host-names NAMES    comma-separated names that the  ORVANE_VAULT_HOST_NAMES
                        Host header may give (behind a  [localhost and the bind address;
                        proxy: the public name)         127.0.0.1, [::1] on 0.0.0.0 or ::]
  --metrics-bind ADDRESS:PORT  serve Prometheus metrics   ORVANE_VAULT_METRICS_BIND [off]
                        at http://ADDRESS:PORT/metrics; a bare PORT listens on 127.0.0.1
  --version             print the version and stop
  -h, --help            show this text

On start-up it reports its version, store and the address it listens on; then one line
per request. SIGINT or SIGTERM stops it cleanly; SIGHUP is ignored (restart to change settings).
)";
}

} // namespace vaultserver
