// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Auth emulator a benchmark starts for itself, and a verified person signed up on it.

#include "authemulator.h"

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

} // namespace bench
