// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The local services a benchmark starts for itself: the Auth emulator with a verified person signed up on it,
// and the client's settings for a local vault server beside it.

#include "authemulator.h"
#include "core/buildsettings.h"
#include "localvaultserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>

namespace bench {

/// @brief Runs scripts/emulator with `arguments` ("start DIR" or "stop DIR"); true when it succeeded.
inline bool runEmulatorScript(const QStringList &arguments)
{
    QProcess script;
    script.start(QStringLiteral(ORVANE_EMULATOR_SCRIPT), arguments);
    return script.waitForFinished(120'000) && script.exitCode() == 0;
}

/// @brief Signs up a new person with `password` on the emulator and marks their address verified.
inline QString verifiedPerson(const QString &password)
{
    const QString email =
        QStringLiteral("bench.%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    const QJsonObject signUp =
        QJsonDocument::fromJson(
            testsupport::emulatorCall(
                "POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=demo-api-key"),
                QJsonDocument(QJsonObject{{"email", email}, {"password", password}}).toJson()))
            .object();
    testsupport::emulatorCall(
        "POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
        QJsonDocument(QJsonObject{{"localId", signUp.value("localId")}, {"emailVerified", true}}).toJson(), "owner");
    return email;
}

/// @brief The client's settings for `vault` and the emulator.
inline core::BuildSettings localSettings(const testsupport::LocalVaultServer &vault)
{
    core::BuildSettings settings;
    settings.backend = QStringLiteral("local");
    settings.apiUrl = vault.origin();
    settings.firebaseProjectId = QString::fromLatin1(testsupport::emulatorProjectId);
    settings.firebaseApiKey = QStringLiteral("demo-api-key");
    settings.firebaseAuthEmulatorUrl = testsupport::authEmulatorOrigin();
    return settings;
}

} // namespace bench
