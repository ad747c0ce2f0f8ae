// SPDX-License-Identifier: GPL-3.0-or-later
#include "faultyidentityproxy.h"

#include "authemulator.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <vector>

namespace {

// Plays a small HTTP server that spoils or forwards calls to the Auth emulator. The constructor
// opens the port and starts serve() on its own thread; serve() gives each connection a thread
// running answer(), which repeats answerOne() until the connection must close. The test steers
// these threads from outside through setFault(), setConnections() and release(), and reads the
// counters they raise.
constexpr const char *apiPath = "/identitytoolkit.googleapis.com/v1";

// One whole request (this proxy's callers always send a Content-Length), or an empty string.
std::string readRequest(int connection)
{
    std::string request;
    char buffer[4096];
    for (;;) {
        const auto headEnd = request.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            static const std::regex length("\r\ncontent-length: *([0-9]+)", std::regex::icase);
            std::smatch found;
            const std::string head = request.substr(0, headEnd);
            // Without a Content-Length the body counts as empty, and the request is complete at
            // the blank line.
            const std::size_t body = std::regex_search(head, found, length) ? std::stoul(found[1]) : 0;
            // The 4 is the blank line's "\r\n\r\n": a head of 120 bytes with a length of 50 needs
            // 174 bytes in all.
            if (request.size() >= headEnd + 4 + body)
                return request;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        // Zero means the caller closed its end and a negative value an error; a partly read
        // request is dropped in both cases.
        if (got <= 0)
            return {};
        request.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

FaultyIdentityProxy::FaultyIdentityProxy()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one, which getsockname() reads back below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
    ::listen(m_listener, 16);
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FaultyIdentityProxy::~FaultyIdentityProxy()
{
    // Held calls must be let go first: serve() joins their threads before it ends, so the join
    // below would otherwise wait forever.
    release();
    m_running = false;
    m_thread.join();
    ::close(m_listener);
}

std::string FaultyIdentityProxy::identityUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + apiPath;
}

void FaultyIdentityProxy::setFault(const std::string &operation, Fault fault, std::chrono::milliseconds delay)
{
    // Clearing the fault first and storing the new one last keeps a call from playing the new
    // fault before its operation and delay are set.
    m_fault = Fault::None;
    m_operation = operation;
    m_delay = delay;
    m_faultyCalls = 0;
    m_released = false;
    m_fault = fault;
}

void FaultyIdentityProxy::release()
{
    m_released = true;
    m_released.notify_all();
}

void FaultyIdentityProxy::serve()
{
    std::vector<std::thread> answering;
    while (m_running) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 100 ms limit lets the loop look at m_running again even when nobody connects.
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            ++m_accepted;
            answering.emplace_back([this, connection] { answer(connection); });
        }
    }
    for (std::thread &thread : answering)
        thread.join();
}

void FaultyIdentityProxy::answer(int connection)
{
    while (m_running && answerOne(connection)) {
    }
    // answerOne() has already closed this one. Closing the number again could hit a descriptor
    // that another thread has since been given.
    if (connection < 0)
        return;
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

bool FaultyIdentityProxy::answerOne(int &connection)
{
    const std::string request = readRequest(connection);
    static const std::regex line(R"(^POST (\S+) HTTP)");
    std::smatch found;
    // Read once, so that the header sent and the decision to close follow the same setting even if
    // the test changes it meanwhile.
    const Connections connections = m_connections;
    // A connection closed by the caller gives an empty request, which ends here too.
    if (!std::regex_search(request, found, line))
        return false;
    const std::string path = found[1];
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    const Fault chosen = m_fault.load(); // read first: setFault stores it last
    const bool faulty = path.find("accounts:" + m_operation) != std::string::npos;
    // Counted before any delay or hold, so a test can wait until the call has arrived and act
    // while it is pending.
    if (faulty)
        ++m_faultyCalls;
    const Fault fault = faulty ? chosen : Fault::None;
    if (fault == Fault::Slow)
        std::this_thread::sleep_for(m_delay);
    // Blocks while the flag is false, and returns at once if release() has already been called.
    if (fault == Fault::Held)
        m_released.wait(false);

    if (fault == Fault::Reset) {
        // Lingering for zero seconds makes close() send a reset instead of an orderly end.
        const linger abort{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(connection);
        connection = -1;
        return false;
    }
    // The 500 answer also serves when the emulator cannot be reached, since only a reply replaces
    // it.
    int status = fault == Fault::Garbage ? 200 : 500;
    std::string answer = fault == Fault::Garbage ? "<html>upstream error</html>"
                                                 : R"({"error":{"code":500,"message":"INTERNAL_ERROR"}})";
    if (fault != Fault::Fail && fault != Fault::Garbage) {
        if (path.find("accounts:lookup") != std::string::npos)
            ++m_lookups;
        httplib::Client emulator(testsupport::authEmulatorOrigin().toStdString());
        const auto reply = emulator.Post(path.c_str(), {{"x-goog-api-key", "demo-api-key"}}, body, "application/json");
        if (reply) {
            status = reply->status;
            answer = reply->body;
        }
    }
    // By now the emulator has carried out the operation; with LoseReply only the answer is
    // missing.
    if (fault != Fault::LoseReply) {
        const std::string whole = "HTTP/1.1 " + std::to_string(status) + " \r\nContent-Type: application/json\r\n" +
                                  (connections == Connections::CloseSaying ? "Connection: close\r\n" : "") +
                                  "Content-Length: " + std::to_string(answer.size()) + "\r\n\r\n" + answer;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        if (fault != Fault::Drip) {
            ::send(connection, whole.data(), whole.size(), MSG_NOSIGNAL);
        } else {
            // Until the server gives up on it: a send fails once the server has closed its end.
            for (std::size_t sent = 0; sent < whole.size() && m_running; ++sent) {
                if (::send(connection, whole.data() + sent, 1, MSG_NOSIGNAL) != 1)
                    break;
                std::this_thread::sleep_for(m_delay);
            }
        }
    }
    // A call with a fault closes the connection even under Keep. CloseQuietly also ends here,
    // without having announced it.
    return fault == Fault::None && connections == Connections::Keep;
}
