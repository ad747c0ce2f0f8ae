// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectionreception.h"

#include "requestframing.h"
#include "requesthead.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vaultserver {

namespace {

using namespace std::chrono;

// Collects requests from many non-blocking sockets on one epoll thread. Other threads only queue
// sockets under m_mutex and write to an eventfd; the loop takes the queue over, so the connection
// map needs no lock. A connection moves from Idle through Head to Body, then leaves the map as a
// delivered Arrival, or is refused and lingers while its leftover input is drained. After delivery
// the socket belongs to the receiver, which returns it through admit for another request or
// through closeAfterAnswer. Closing here lowers the count of open connections that a first
// admission raised.
constexpr milliseconds tick{100};
// Enough for what fills the socket buffers of both ends before the client sees the answer.
constexpr std::size_t lingerBytes = 8 * 1024 * 1024;
constexpr milliseconds lingerTime{1000};

const ApiError unreadable{400, "bad-request", "The vault server could not read this request."};
const ApiError tooLong{400, "bad-request", "The request is longer than the vault server reads."};
const ApiError tooSlow{408, "request-timeout", "The request did not arrive in time."};

// A refusal with a status not listed here goes out with the phrase "Error", so a new status needs
// its own case.
const char *statusText(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 421:
        return "Misdirected Request";
    default:
        return "Error";
    }
}

void sendAll(int socket, const std::string &bytes)
{
    // A refusal is small enough for the socket's buffer; whatever does not fit now is not waited for.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the whole process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

ConnectionReception::ConnectionReception(Limits limits, HeadCheck headCheck, RefusalBody refusalBody, Deliver deliver)
    : m_limits(limits), m_headCheck(std::move(headCheck)), m_refusalBody(std::move(refusalBody)),
      m_deliver(std::move(deliver)), m_epoll(epoll_create1(EPOLL_CLOEXEC)),
      m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    // Started last, because run uses the callbacks, the epoll set and the wake descriptor from its
    // first turn.
    m_thread = std::thread([this] { run(); });
}

ConnectionReception::~ConnectionReception()
{
    // The thread must be joined before the descriptors close, since its loop waits on both.
    stop();
    ::close(m_wake);
    ::close(m_epoll);
}

void ConnectionReception::admit(int socket, std::string received, std::size_t served)
{
    // Counted before queuing, because enqueue closes the socket at once when stopped, and that
    // close takes one off. A socket coming back with served above 0 is still counted from its
    // first admission.
    if (served == 0)
        ++m_open;
    enqueue({socket, std::move(received), served, false});
}

void ConnectionReception::closeAfterAnswer(int socket)
{
    ::shutdown(socket, SHUT_WR);
    // Bypasses admit, so the 0 does not count the socket a second time.
    enqueue({socket, {}, 0, true});
}

void ConnectionReception::enqueue(Admission admission)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_admissions.push_back(std::move(admission));
            // Marks the socket as handed to the queue. Moving the struct leaves the integer
            // unchanged, so without this the check below would close a socket that was just
            // queued.
            admission.socket = -1;
        }
    }
    if (admission.socket >= 0) {
        close(admission.socket);
        return;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
}

// Must not be called from the callbacks: they run on the reception thread, which cannot join
// itself. A later call returns without waiting.
void ConnectionReception::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_stopping = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
    m_thread.join();
}

void ConnectionReception::run()
{
    std::array<epoll_event, 256> events{};
    auto nextSweep = steady_clock::now() + tick;
    for (;;) {
        // The timeout brings the loop round even when no socket stirs, so deadlines are still
        // noticed.
        const int ready = epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), tick.count());
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
        }
        for (int i = 0; i < ready; ++i) {
            const int socket = events[static_cast<std::size_t>(i)].data.fd;
            if (socket == m_wake) {
                std::uint64_t count = 0;
                // Resets the eventfd's counter; left unread, it would stay readable and the loop
                // would spin.
                [[maybe_unused]] const auto taken = ::read(m_wake, &count, sizeof count);
                continue;
            }
            if (const auto found = m_connections.find(socket); found != m_connections.end())
                receive(found->second);
        }
        takeAdmissions();
        // A busy loop turns far more often than once a tick, and expire walks the whole map, so
        // the sweep is rationed.
        if (const auto now = steady_clock::now(); now >= nextSweep) {
            expire(now);
            nextSweep = now + tick;
        }
    }
    for (auto &[socket, connection] : m_connections)
        close(socket);
    m_connections.clear();
    // Sockets queued before the stop flag was set may never have been taken. Once it is set
    // enqueue adds none, so this list is final.
    const std::lock_guard lock(m_mutex);
    for (const Admission &admission : m_admissions)
        close(admission.socket);
    m_admissions.clear();
}

void ConnectionReception::takeAdmissions()
{
    std::vector<Admission> admissions;
    {
        const std::lock_guard lock(m_mutex);
        // Swapping keeps the lock short and releases it before advance can call m_deliver, which
        // may then call admit without deadlocking on m_mutex.
        admissions.swap(m_admissions);
    }
    const auto now = steady_clock::now();
    for (Admission &admission : admissions) {
        ::fcntl(admission.socket, F_SETFL, ::fcntl(admission.socket, F_GETFL) | O_NONBLOCK);
        Connection &connection = m_connections[admission.socket];
        connection = Connection{};
        connection.socket = admission.socket;
        connection.received = std::move(admission.received);
        connection.served = admission.served;
        connection.phase = admission.lingering ? Phase::Lingering : Phase::Idle;
        connection.deadline = now + (admission.lingering ? lingerTime : m_limits.idle);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = admission.socket;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, admission.socket, &event);
        // What came after the last request may already hold the next one whole.
        if (connection.phase != Phase::Lingering && advance(connection))
            receive(connection);
    }
}

// Reads until the socket has no more to give, which relies on it being non-blocking. After drop,
// or once advance returns false, the map entry may be gone, so the reference must not be touched
// again.
void ConnectionReception::receive(Connection &connection)
{
    std::array<char, 16 * 1024> buffer;
    for (;;) {
        const ssize_t got = ::recv(connection.socket, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0)
            return drop(connection.socket); // the client went away, or the connection broke
        if (connection.phase == Phase::Lingering) {
            connection.discarded += static_cast<std::size_t>(got);
            if (connection.discarded >= lingerBytes)
                return drop(connection.socket);
            continue;
        }
        connection.received.append(buffer.data(), static_cast<std::size_t>(got));
        if (!advance(connection))
            return;
    }
}

// The phases fall through, so one call can take a connection from Idle to delivery when its bytes
// already hold a whole request.
bool ConnectionReception::advance(Connection &connection)
{
    const auto now = steady_clock::now();
    if (connection.phase == Phase::Idle) {
        // An empty line before a request line is to be ignored (RFC 9112, 2.2).
        std::size_t start = 0;
        while (connection.received.compare(start, 2, "\r\n") == 0)
            start += 2;
        connection.received.erase(0, start);
        // Still Idle: blank lines alone neither start the head's clock nor extend the idle
        // deadline.
        if (connection.received.empty())
            return true;
        connection.phase = Phase::Head;
        connection.started = now;
        connection.deadline = now + m_limits.head;
    }
    if (connection.phase == Phase::Head) {
        // From a little before where the last search stopped: a request sent a byte at a time is searched
        // once, not once per byte.
        const auto end = connection.received.find("\r\n\r\n", connection.searched);
        // Steps back three bytes because the terminator may arrive split: with 100 bytes held, the
        // next search starts at 97 and finds a terminator completed by the 101st byte.
        connection.searched = connection.received.size() < 3 ? 0 : connection.received.size() - 3;
        if (end == std::string::npos || end + 4 > m_limits.requestBytes) {
            if (connection.received.size() < m_limits.requestBytes)
                return true;
            refuse(connection, nullptr, tooLong, "the request line and headers exceed the request's budget");
            // refuse leaves the connection Lingering, so this yields true and receive goes on
            // draining it.
            return connection.phase == Phase::Lingering;
        }
        if (!judgeHead(connection, end + 4))
            return connection.phase == Phase::Lingering;
    }
    if (connection.phase == Phase::Body && connection.received.size() >= connection.requestEnd) {
        // Removed from the set before delivery, or this thread would keep getting events for a
        // socket someone else is answering, and a later admission could not add it again.
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, connection.socket, nullptr);
        // With 150 bytes held and a request of 120, the last 30 travel as the rest and can be
        // given back to admit. The Arrival is built first, as the erase below destroys the
        // connection.
        Arrival arrival{connection.socket, connection.received.substr(0, connection.requestEnd),
                        connection.received.substr(connection.requestEnd), connection.served, connection.started};
        m_connections.erase(connection.socket);
        m_deliver(std::move(arrival));
        return false;
    }
    return true;
}

bool ConnectionReception::judgeHead(Connection &connection, std::size_t headBytes)
{
    const auto head = RequestHead::parse(std::string_view(connection.received).substr(0, headBytes));
    if (!head) {
        refuse(connection, nullptr, unreadable, head.error());
        return false;
    }
    // Framing is judged first; the head check and the body length are consulted only for a head
    // that passed it.
    auto refusal = RequestFraming::refusal(*head, m_limits.bodyBytes);
    if (!refusal)
        refusal = m_headCheck(*head);
    if (refusal) {
        refuse(connection, &*head, std::move(refusal->error), std::move(refusal->reason));
        return false;
    }
    const std::size_t bodyBytes = RequestFraming::bodyLength(*head);
    connection.requestEnd = headBytes + bodyBytes;
    if (connection.requestEnd > m_limits.requestBytes) {
        refuse(connection, &*head, tooLong, "headers and body exceed the request's budget");
        return false;
    }
    connection.phase = Phase::Body;
    // Fixed once from the declared length, so trickling bytes does not extend it. With a base of 5
    // s and 100000 bytes a second, a body of 1000000 bytes gets 15 s. The max avoids dividing by
    // zero.
    connection.deadline = steady_clock::now() + m_limits.bodyBase +
                          milliseconds(bodyBytes * 1000 / std::max<std::size_t>(1, m_limits.bodyBytesPerSecond));
    return true;
}

void ConnectionReception::refuse(Connection &connection, const RequestHead *head, ApiError error, std::string reason)
{
    // Read before error is moved into the Refusal.
    const int status = error.status;
    const std::string body = m_refusalBody({head, std::move(error), std::move(reason), connection.started});
    sendAll(connection.socket, "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) +
                                   "\r\nContent-Type: application/json\r\nCache-Control: no-store\r\n"
                                   "Connection: close\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body);
    ::shutdown(connection.socket, SHUT_WR);
    connection.phase = Phase::Lingering;
    connection.received.clear();
    connection.received.shrink_to_fit();
    // Replaces the old deadline, which may already have passed; the next sweep would otherwise
    // drop the client before it had read the answer.
    connection.deadline = steady_clock::now() + lingerTime;
}

void ConnectionReception::expire(steady_clock::time_point now)
{
    // Gathered first, because drop erases from the map and would invalidate the iterator of a loop
    // over it.
    std::vector<int> late;
    for (auto &[socket, connection] : m_connections) {
        if (connection.deadline <= now)
            late.push_back(socket);
    }
    for (const int socket : late) {
        Connection &connection = m_connections.at(socket);
        // A request cut off midway gets a 408 and then lingers; idle and lingering connections
        // have nothing to be told and are closed silently.
        if (connection.phase == Phase::Head || connection.phase == Phase::Body)
            refuse(connection, nullptr, tooSlow,
                   connection.phase == Phase::Head ? "its line and headers did not arrive in time"
                                                   : "its body did not arrive in time");
        else
            drop(socket);
    }
}

// Takes the number by value, as callers pass a field of the entry erased here. Once closed, the
// number may be reused by another thread, but its admission waits in the queue until this thread
// has erased the old entry.
void ConnectionReception::drop(int socket)
{
    epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
    close(socket);
    m_connections.erase(socket);
}

// Every close in this class goes through here to keep the count right, including those enqueue
// makes on other threads, hence the atomic counter.
void ConnectionReception::close(int socket)
{
    ::close(socket);
    --m_open;
}

} // namespace vaultserver
