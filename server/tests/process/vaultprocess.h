// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

/// @brief The real orvane-vault binary on a free loopback port, with its key file in a given folder, its
/// database there too or in the test cluster (testsupport::vaultDatabase), and the running Auth emulator as
/// its identity service. Two of them on one folder share the database and the key file.
class VaultProcess
{
public:
    struct Reply
    {
        int status = 0; ///< 0 when no answer came
        nlohmann::json body;
        std::string raw;
        std::multimap<std::string, std::string> headers;
    };

    explicit VaultProcess(const QString &folder);
    ~VaultProcess();

    /// @brief Starts it and waits for the line that names its port; false when it exits instead. Flags in
    /// @p extraArguments come after the usual ones, so they override them. An empty @p keyFile gives no
    /// --key-file, leaving the key file to the environment.
    bool start(const QString &keyFile = QStringLiteral("vault.key"), const QStringList &extraArguments = {});
    /// @brief Lets the next starts write files of at most @p bytes each (RLIMIT_FSIZE), as a full disk would.
    void limitFileSize(qint64 bytes);
    /// @brief Runs the binary through @p command (a program and its first arguments, the binary's path and
    /// arguments after them) at every later start.
    void setLauncher(const QStringList &command) { m_launcher = command; }
    /// @brief Sets @p name to @p value in the environment of every later start.
    void setEnvironmentVariable(const QString &name, const QString &value);
    /// @brief Sends @p signal, and returns at once.
    void signal(int signal);
    /// @brief Sends SIGTERM and returns the exit code.
    int stop();
    /// @brief Sends SIGKILL and waits for it to be gone.
    void kill();

    Reply call(const std::string &method, const std::string &path, const std::string &token = {},
               const std::string &body = {}) const;
    /// @brief A request with the Authorization header exactly as given (none when empty).
    Reply callAuthorized(const std::string &method, const std::string &path, const std::string &authorization,
                         const std::string &body = {}) const;

    /// @brief Everything it wrote to stdout and stderr so far.
    QByteArray output();
    int exitCode() const { return m_process.exitCode(); }
    int port() const { return m_port; }
    /// @brief Its --database: a file or a postgresql:// URI.
    const QString &database() const { return m_database; }
    /// @brief The number that @p countQuery ("SELECT count(*) … ?") finds in its database for @p value.
    std::int64_t countInDatabase(const char *countQuery, const std::string &value) const;
    /// @brief The most memory it has held at once so far (VmHWM), in bytes.
    qint64 peakMemory() const;

private:
    QString m_folder;
    QString m_database;
    QStringList m_launcher;
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};
