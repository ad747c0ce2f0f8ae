// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real orvane-vault on a free loopback port, its database in a folder of its own, the running Auth
// emulator as its identity service.

#include "authemulator.h"
#include "core/buildsettings.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {

class LocalVaultServer
{
public:
    ~LocalVaultServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10'000))
            m_process.kill();
        m_process.waitForFinished();
    }

    /// @brief Starts it and waits for the line naming its port; false when it does not come up.
    bool start()
    {
        if (!m_folder.isValid())
            return false;
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(ORVANE_VAULT_BINARY),
                        {"--port", "0", "--database", m_folder.filePath("vault.db"), "--key-file",
                         m_folder.filePath("vault.key"), "--identity-url",
                         authEmulatorOrigin() + "/identitytoolkit.googleapis.com/v1", "--api-key", "demo-api-key",
                         "--project-id", "demo-orvane"});
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        while (m_process.waitForReadyRead(15'000)) {
            m_output += m_process.readAll();
            const auto match = listening.match(QString::fromUtf8(m_output));
            if (match.hasMatch()) {
                m_origin = match.captured(1);
                return true;
            }
        }
        return false;
    }

    /// @brief "http://127.0.0.1:<port>".
    QString origin() const { return m_origin; }

    /// @brief How many requests for `path` (such as "/api/auth/logout") reached the server so far, by its
    /// request log: what went over the network, whoever sent it.
    qsizetype requestsFor(const QString &path) { return requestsMatching(QRegularExpression::escape(path)); }

    /// @brief The same for every path that `pathPattern`, a regular expression, matches whole.
    qsizetype requestsMatching(const QString &pathPattern)
    {
        m_process.waitForReadyRead(0);
        m_output += m_process.readAll();
        const QRegularExpression line(QStringLiteral("^\\S+ [A-Z]+ (?:%1) \\d{3} \\d+\\.\\d ms$").arg(pathPattern),
                                      QRegularExpression::MultilineOption);
        qsizetype count = 0;
        for (auto matches = line.globalMatch(QString::fromUtf8(m_output)); matches.hasNext(); matches.next())
            ++count;
        return count;
    }

    /// @brief The client's settings for this server and the running emulator.
    core::BuildSettings clientSettings() const
    {
        core::BuildSettings settings;
        settings.backend = QStringLiteral("local");
        settings.apiUrl = m_origin;
        settings.firebaseProjectId = QString::fromLatin1(emulatorProjectId);
        settings.firebaseApiKey = QStringLiteral("demo-api-key");
        settings.firebaseAuthEmulatorUrl = authEmulatorOrigin();
        settings.publicWebHost = QStringLiteral("orvane.example");
        return settings;
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_output;
    QString m_origin;
};

} // namespace testsupport
