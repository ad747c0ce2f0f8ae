// SPDX-License-Identifier: GPL-3.0-or-later
#include "vaultprocess.h"

#include "authemulator.h"
#include "storage/connection.h"
#include "storage/databaselocation.h"
#include "storage/statement.h"
#include "testdatabase.h"

#include <httplib.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>

// Runs the server as a child process and talks to it as a client would. A start collects the
// merged output until the line naming the port appears, and the requests then go to that port, so
// they need a start that succeeded. Settings made on the process object, such as the environment,
// the launcher and the file size limit, take effect at the next start and stay for later ones. The
// database location is fixed here, so a server stopped and started again finds the same data.
VaultProcess::VaultProcess(const QString &folder)
    : m_folder(folder), m_database(QString::fromStdString(testsupport::vaultDatabase(folder)))
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

VaultProcess::~VaultProcess()
{
    // A test that returns early on a failed check still ends its server here.
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

bool VaultProcess::start(const QString &keyFile, const QStringList &extraArguments)
{
    // The port line of an earlier run would otherwise match at once and give the old port.
    m_output.clear();
    m_process.setWorkingDirectory(m_folder);
    QStringList command = m_launcher;
    // Port 0 lets the system pick a free port, so servers can run side by side; the real number is
    // read from the output below.
    command << QStringLiteral(ORVANE_VAULT_BINARY) << "--port"
            << "0"
            << "--database" << m_database << "--identity-url"
            << testsupport::authEmulatorOrigin() + "/identitytoolkit.googleapis.com/v1"
            << "--api-key"
            << "demo-api-key"
            << "--project-id"
            << "demo-orvane";
    if (!keyFile.isEmpty())
        command << "--key-file" << m_folder + "/" + keyFile;
    // With a launcher, its first word becomes the program and the binary's path moves among the
    // arguments; without one, the binary itself is taken.
    const QString program = command.takeFirst();
    m_process.start(program, command + extraArguments);
    static const QRegularExpression listening(QStringLiteral("listening on http://\\S+:(\\d+)"));
    const QDeadlineTimer deadline(20'000);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        // Output can arrive in pieces, so each one is appended and the whole text is searched
        // again.
        m_output += m_process.readAll();
        const auto match = listening.match(QString::fromUtf8(m_output));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            return true;
        }
    }
    // Still running here means the 20 seconds passed without a port line. After the kill, the last
    // output is kept so that a failed test can show it.
    if (m_process.state() != QProcess::NotRunning)
        m_process.kill();
    m_process.waitForFinished(5'000);
    m_output += m_process.readAll();
    return false;
}

void VaultProcess::limitFileSize(qint64 bytes)
{
    // The modifier runs in the child before the binary is executed, so the limit never touches the
    // test process.
    m_process.setChildProcessModifier([bytes] {
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

void VaultProcess::setEnvironmentVariable(const QString &name, const QString &value)
{
    QProcessEnvironment environment = m_process.processEnvironment();
    // An empty environment means the child inherits the test's own. Setting just one variable
    // would replace all of that, so the system's variables are copied in first.
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    environment.insert(name, value);
    m_process.setProcessEnvironment(environment);
}

void VaultProcess::signal(int signal)
{
    ::kill(static_cast<pid_t>(m_process.processId()), signal);
}

int VaultProcess::stop()
{
    m_process.terminate();
    // A server that ignores SIGTERM for 10 seconds is killed and reported as -1, as is one that
    // crashed, so neither passes for a clean exit with 0.
    if (!m_process.waitForFinished(10'000)) {
        m_process.kill();
        m_process.waitForFinished();
        return -1;
    }
    m_output += m_process.readAll();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

std::int64_t VaultProcess::countInDatabase(const char *countQuery, const std::string &value) const
{
    const auto db = vaultserver::DatabaseLocation::connect(m_database.toStdString());
    vaultserver::Statement count(*db, countQuery);
    // -1 means the query gave no row, which keeps it apart from a count of 0.
    return count.bind(value).step() ? count.integer(0) : -1;
}

qint64 VaultProcess::peakMemory() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    // The kernel reports kB, so 2048 kB becomes 2097152 bytes.
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

void VaultProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

QByteArray VaultProcess::output()
{
    // Gives lines still on their way up to 100 ms to arrive; the wait ends early once something
    // can be read.
    m_process.waitForReadyRead(100);
    m_output += m_process.readAll();
    return m_output;
}

VaultProcess::Reply VaultProcess::call(const std::string &method, const std::string &path, const std::string &token,
                                       const std::string &body) const
{
    return callAuthorized(method, path, token.empty() ? std::string() : "Bearer " + token, body);
}

VaultProcess::Reply VaultProcess::callAuthorized(const std::string &method, const std::string &path,
                                                 const std::string &authorization, const std::string &body) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(15); // past the server's own patience with the identity service
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (!authorization.empty())
        request.set_header("Authorization", authorization);
    request.body = body;
    if (!body.empty())
        request.set_header("Content-Type", "application/json");
    const auto result = client.send(request);
    Reply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.raw = result->body;
    reply.headers.insert(result->headers.begin(), result->headers.end());
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing;
    // its text is still in raw.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}
