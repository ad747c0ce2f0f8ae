// SPDX-License-Identifier: GPL-3.0-or-later
#include "vaultcommand.h"

#include <QProcess>

#include <sys/stat.h>

// Runs the vault binary's commands to their end and gathers, over HTTP, what one person can read
// from a running server. The gathered answers form a single JSON value, so two states of a vault
// can be compared as a whole.
VaultCommand VaultCommand::run(const QStringList &arguments)
{
    QProcess command;
    command.setProcessChannelMode(QProcess::MergedChannels);
    command.setChildProcessModifier([] { ::umask(0); });
    command.start(QStringLiteral(ORVANE_VAULT_BINARY), arguments);
    command.waitForFinished(60'000);
    // A command ended by a signal reports -1, since its exit code means nothing then.
    return {command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1, command.readAll()};
}

nlohmann::json seenBy(const VaultProcess &server, const EmulatorPeople::Person &person)
{
    nlohmann::json seen{{"accounts", server.call("GET", "/api/accounts?includeCodes=true", person.token).body},
                        {"events", server.call("GET", "/api/events", person.token).body}};
    for (const nlohmann::json &account : seen["accounts"]) {
        const std::string id = account.value("id", std::string());
        // The credentials key appears with the first account, so a person without accounts gets
        // none.
        seen["credentials"][id] = server.call("GET", "/api/accounts/" + id + "/credentials", person.token).body;
    }
    return seen;
}
