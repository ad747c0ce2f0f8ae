// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Firebase Auth emulator that CTest starts once per run (the auth_emulator fixture).

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

namespace testsupport {

inline constexpr char emulatorProjectId[] = "demo-orvane";

/// @brief "http://127.0.0.1:<port>" of the running emulator, or an empty string when none was started.
inline QString authEmulatorOrigin()
{
    QFile portFile(QStringLiteral(ORVANE_EMULATOR_DIR "/port"));
    if (!portFile.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(portFile.readAll().trimmed());
}

/// @brief Sends one request to the emulator and waits for its answer (test set-up only).
inline QByteArray emulatorCall(const QByteArray &verb, const QString &path, const QByteArray &body = {},
                               const QByteArray &bearer = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(authEmulatorOrigin() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer);
    QNetworkReply *reply = network.sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    delete reply;
    return answer;
}

/// @brief Deletes every account of the emulator's project, so each test starts from nobody.
inline void clearAuthEmulatorAccounts()
{
    emulatorCall("DELETE", QStringLiteral("/emulator/v1/projects/%1/accounts").arg(QLatin1String(emulatorProjectId)));
}

} // namespace testsupport
