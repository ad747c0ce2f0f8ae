// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Firebase Auth emulator that CTest starts once per run (the auth_emulator fixture).

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUuid>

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

/// @brief An address no other test uses, so that nothing needs clearing: "<prefix>.<random>@example.com".
inline QString freshAddress(const QString &prefix)
{
    return QStringLiteral("%1.%2@example.com").arg(prefix, QUuid::createUuid().toString(QUuid::Id128).left(12));
}

/// @brief Registers `email` with `password` at the emulator, as if the person had done it earlier, and marks
/// the address verified when asked to.
inline void createEmulatorAccount(const QString &email, const QString &password, bool verified)
{
    const QJsonObject signUp =
        QJsonDocument::fromJson(
            emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=demo-api-key"),
                         QJsonDocument(QJsonObject{{"email", email}, {"password", password}}).toJson()))
            .object();
    if (!verified)
        return;
    emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
                 QJsonDocument(QJsonObject{{"localId", signUp.value("localId")}, {"emailVerified", true}}).toJson(),
                 "owner");
}

/// @brief Deletes every account of the emulator's project, so each test starts from nobody.
inline void clearAuthEmulatorAccounts()
{
    emulatorCall("DELETE", QStringLiteral("/emulator/v1/projects/%1/accounts").arg(QLatin1String(emulatorProjectId)));
}

/// @brief The newest out-of-band code the emulator issued for `email` and `requestType` ("VERIFY_EMAIL",
/// "PASSWORD_RESET"), with its "oobCode" and "oobLink"; an empty object when there is none.
inline QJsonObject latestEmulatorOobCode(const QString &email, const QString &requestType)
{
    const QJsonArray codes =
        QJsonDocument::fromJson(
            emulatorCall("GET",
                         QStringLiteral("/emulator/v1/projects/%1/oobCodes").arg(QLatin1String(emulatorProjectId))))
            .object()
            .value(QLatin1String("oobCodes"))
            .toArray();
    QJsonObject latest;
    for (const QJsonValue &code : codes) {
        const QJsonObject entry = code.toObject();
        if (entry.value(QLatin1String("email")).toString() == email &&
            entry.value(QLatin1String("requestType")).toString() == requestType)
            latest = entry;
    }
    return latest;
}

/// @brief Opens a link of the emulator's, as a person would open the link of a verification email.
inline QByteArray followEmulatorLink(const QString &link)
{
    return emulatorCall("GET", link.mid(authEmulatorOrigin().size()));
}

/// @brief Disables or enables an account, as the project's administrator would.
inline void setEmulatorUserDisabled(const QString &uid, bool disabled)
{
    const QJsonObject body{{QLatin1String("localId"), uid}, {QLatin1String("disableUser"), disabled}};
    emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
                 QJsonDocument(body).toJson(QJsonDocument::Compact), "owner");
}

} // namespace testsupport
