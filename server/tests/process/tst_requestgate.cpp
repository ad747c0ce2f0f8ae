// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "http/hostnames.h"
#include "rawhttpconnection.h"
#include "sampleaccount.h"
#include "vaultprocess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

const QByteArray newAccount = QByteArray::fromStdString(sampleAccount());

QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// A zlib stream, which the HTTP library inflates whether the request calls it gzip or deflate.
QByteArray compressed(const QByteArray &data)
{
    return qCompress(data, 9).mid(4); // without Qt's length prefix
}

QByteArray addRequest(const std::string &token, const QByteArray &headers, const QByteArray &host = "127.0.0.1")
{
    QByteArray head = "POST /api/accounts HTTP/1.1\r\nContent-Type: application/json\r\n";
    if (!host.isNull())
        head += "Host: " + host + "\r\n";
    if (!token.empty())
        head += "Authorization: Bearer " + QByteArray::fromStdString(token) + "\r\n";
    return head + headers + "\r\n";
}

QByteArray declaredLength(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
}

// Sockets that each begin a request and then send one more byte of it every @p interval, as slow clients
// (or an attacker holding connections) do; the server may close them.
class DrippingSockets
{
public:
    DrippingSockets(int port, int count, std::chrono::milliseconds interval)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<quint16>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const QByteArray start = "GET /api/accounts HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        for (int i = 0; i < count; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                ::send(socket, start.constData(), static_cast<size_t>(start.size()), MSG_NOSIGNAL) == start.size())
                m_sockets.push_back(socket);
            else
                ::close(socket);
        }
        m_dripper = std::thread([this, interval] {
            while (!m_stop) {
                for (const int socket : m_sockets)
                    ::send(socket, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (auto waited = std::chrono::milliseconds(0); waited < interval && !m_stop; waited += 50ms)
                    std::this_thread::sleep_for(50ms);
            }
        });
    }
    ~DrippingSockets()
    {
        m_stop = true;
        m_dripper.join();
        for (const int socket : m_sockets)
            ::close(socket);
    }
    int opened() const { return static_cast<int>(m_sockets.size()); }
    /// @brief How many the server has closed so far (a read sees the end, after any answer).
    int closedByServer() const
    {
        int closed = 0;
        for (const int socket : m_sockets) {
            char buffer[512];
            ssize_t got = 0;
            while ((got = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
            }
            closed += got == 0 ? 1 : 0;
        }
        return closed;
    }

private:
    std::vector<int> m_sockets;
    std::atomic<bool> m_stop = false;
    std::thread m_dripper;
};

} // namespace

// What the server refuses from a request's headers alone, before it reads a byte of the body or asks who is
// calling: bodies it could not bound, and host names it is not reached by, sent to the real binary over
// loopback.
class TestRequestGate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<VaultProcess> m_server;
    EmulatorPeople::Person m_owner;

    json accounts() const { return m_server->call("GET", "/api/accounts", m_owner.token).body; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<VaultProcess>(m_dir.path());
        QVERIFY2(m_server->start(), m_server->output().constData());
        m_owner = EmulatorPeople::verifiedPerson("gate");
    }

    void cleanupTestCase() { QCOMPARE(m_server->stop(), 0); }

    // Each would add an account if the server read it; none may.
    void refusesBodiesItCannotBound_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("logged"); // what its log line says
        const QByteArray chunked = chunk(newAccount) + chunk({});
        const QByteArray deflated = compressed(newAccount);
        const QByteArray sentChunked("POST /api/accounts 411 (a Transfer-Encoding instead of a plain length)");
        const QByteArray sentCompressed("POST /api/accounts 415 (a compressed body)");
        QTest::addRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << chunked << 411
                                 << QByteArray("length-required") << sentChunked;
        QTest::addRow("chunked beside a length") << "Transfer-Encoding: chunked\r\n" + declaredLength(chunked)
                                                 << chunked << 411 << QByteArray("length-required") << sentChunked;
        QTest::addRow("gzip") << "Content-Encoding: gzip\r\n" + declaredLength(deflated) << deflated << 415
                              << QByteArray("unsupported-encoding") << sentCompressed;
        QTest::addRow("deflate") << "Content-Encoding: deflate\r\n" + declaredLength(deflated) << deflated << 415
                                 << QByteArray("unsupported-encoding") << sentCompressed;
        QTest::addRow("br") << "Content-Encoding: br\r\n" + declaredLength(deflated) << deflated << 415
                            << QByteArray("unsupported-encoding") << sentCompressed;
        QTest::addRow("identity, then gzip") << "Content-Encoding: identity, gzip\r\n" + declaredLength(deflated)
                                             << deflated << 415 << QByteArray("unsupported-encoding") << sentCompressed;
        QTest::addRow("a body over 64 KiB")
            << QByteArray("Content-Length: 70000\r\n") << QByteArray(70'000, ' ') << 413
            << QByteArray("payload-too-large")
            << QByteArray("POST /api/accounts 413 (a body declared larger than 64 KiB)");
    }
    void refusesBodiesItCannotBound()
    {
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, logged);
        const json before = accounts();

        RawHttpConnection connection(m_server->port());
        QVERIFY(connection.send(addRequest(m_owner.token, headers)));
        connection.send(body);
        const auto reply = connection.reply();
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body.value("code", std::string()), code.toStdString());
        QVERIFY2(connection.closedAfterAnswer(), "the rest of a refused body must not be read as the next request");
        QCOMPARE(accounts().dump(), before.dump()); // nothing changed
        QVERIFY2(m_server->output().contains(logged), m_server->output().right(400).constData());
    }

    // Requests that two readers could frame differently, as a proxy in front and this server behind: each
    // is refused, its connection closed, and the request hidden behind it is never read (it would add an
    // account).
    void refusesRequestsItCannotFrame_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("logged"); // what its log line says
        const QByteArray hidden = addRequest(m_owner.token, declaredLength(newAccount)) + newAccount;
        const QByteArray notDecimal("GET /api/auth/me 400 (a Content-Length that is not a decimal number)");
        const auto me = [this](const QByteArray &fields) {
            return "GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                   QByteArray::fromStdString(m_owner.token) + "\r\n" + fields + "\r\n";
        };
        QTest::addRow("white space before a colon")
            << me("Transfer-Encoding : chunked\r\nContent-Length: 0\r\n") + hidden << 400
            << QByteArray("- - 400 (a field name is not a token");
        QTest::addRow("two lengths") << me("Content-Length: 0\r\nContent-Length: " + QByteArray::number(hidden.size()) +
                                           "\r\n") +
                                            hidden
                                     << 400 << QByteArray("GET /api/auth/me 400 (Content-Length given twice)");
        QTest::addRow("a length as a list") << me("Content-Length: 0, 0\r\n") + hidden << 400 << notDecimal;
        QTest::addRow("a length in hex") << me("Content-Length: 0x" + QByteArray::number(hidden.size(), 16) + "\r\n") +
                                                hidden
                                         << 400 << notDecimal;
        QTest::addRow("a length with a sign") << me("Content-Length: +0\r\n") + hidden << 400 << notDecimal;
        QTest::addRow("a length beside chunked")
            << me("Content-Length: 0\r\nTransfer-Encoding: chunked\r\n") + "0\r\n\r\n" + hidden << 411
            << QByteArray("GET /api/auth/me 411 (a Transfer-Encoding instead of a plain length)");
        QTest::addRow("a folded line") << me("X-Note: one\r\n two\r\n") + hidden << 400
                                       << QByteArray("- - 400 (a field line is folded");
        QTest::addRow("a folded Authorization")
            << "GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer\r\n " +
                   QByteArray::fromStdString(m_owner.token) + "\r\n\r\n" + hidden
            << 400 << QByteArray("- - 400 (a field line is folded");
        QTest::addRow("a bare LF") << me("X-Note: one\nContent-Length: 0\r\n") + hidden << 400
                                   << QByteArray("- - 400 (a line ends in a bare CR or LF");
        QTest::addRow("a second, foreign Host") << me("Host: evil.example\r\n") + hidden << 400
                                                << QByteArray("GET /api/auth/me 400 (more than one Host field)");
        QTest::addRow("a request line with two spaces")
            << "GET  /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + hidden << 400
            << QByteArray("- - 400 (the request target is empty");
        QTest::addRow("headers and body past the budget")
            << me("X-Padding: " + QByteArray(40 * 1024, 'p') + "\r\nContent-Length: " + QByteArray::number(63 * 1024) +
                  "\r\n") +
                   hidden + QByteArray(63 * 1024 - hidden.size(), ' ')
            << 400 << QByteArray("GET /api/auth/me 400 (headers and body exceed");
        QTest::addRow("a header of 90 KB")
            << me("X-Padding: " + QByteArray(90'000, 'p') + "\r\n") + hidden << 400 << QByteArray(" 400");
        QByteArray many;
        for (int i = 0; i < 10'000; ++i)
            many += "X-" + QByteArray::number(i) + ": 1\r\n";
        QTest::addRow("10,000 headers") << me(many) + hidden << 400 << QByteArray("- - 400");
    }
    void refusesRequestsItCannotFrame()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, logged);
        const json before = accounts();

        RawHttpConnection connection(m_server->port());
        connection.send(request);
        const auto reply = connection.reply();
        QCOMPARE(reply.status, status);
        QVERIFY2(connection.closedAfterAnswer(), "what follows a request that cannot be framed must not be read");
        QCOMPARE(accounts().dump(), before.dump()); // the hidden request was not run
        QVERIFY2(m_server->output().contains(logged), m_server->output().right(400).constData());
    }

    // Pipelined requests are answered in turn up to one that cannot be framed; nothing after it is.
    void answersNothingAfterABadRequestInAPipeline()
    {
        const QByteArray good = "GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                QByteArray::fromStdString(m_owner.token) + "\r\n\r\n";
        RawHttpConnection connection(m_server->port());
        // A reader taking "0x12" for 0 would answer it and then read its body as a request of its own.
        connection.send(good + "GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0x12\r\n\r\n" +
                        "GET / HTTP/1.1\r\n\r\n" + good);
        QCOMPARE(connection.reply().status, 200);
        const auto refused = connection.reply();
        QCOMPARE(refused.status, 400);
        QVERIFY(connection.closedAfterAnswer());
    }

    // Slow clients, each with a connection that never completes its request, must not keep a whole
    // request waiting, and are closed once their request's time has passed.
    void slowClientsHoldNoOneUp()
    {
        DrippingSockets slow(m_server->port(), 200, 2s);
        QCOMPARE(slow.opened(), 200);
        QTest::qSleep(2'500); // every one of them has sent more than its first bytes
        QElapsedTimer timer;
        timer.start();
        const auto reply = m_server->call("GET", "/api/accounts", m_owner.token);
        qInfo("a verified client was answered in %lld ms while 200 slow clients dripped", timer.elapsed());
        QCOMPARE(reply.status, 200);
        QVERIFY(slow.closedByServer() < 200);
        // A request's line and headers have a deadline of their own; the dripping does not extend it.
        QVERIFY(QTest::qWaitFor([&] { return slow.closedByServer() == 200; }, 30'000));
    }

    // A body has a deadline too, however steadily it comes.
    void closesABodyThatComesTooSlowly()
    {
        RawHttpConnection connection(m_server->port());
        QVERIFY(connection.send(addRequest(m_owner.token, declaredLength(newAccount))));
        int sent = 0;
        while (sent < newAccount.size() && !connection.answeredEarly() && connection.send(newAccount.mid(sent, 1))) {
            ++sent;
            QTest::qSleep(500);
        }
        QVERIFY2(sent < newAccount.size(), "the whole body was taken at one byte every half second");
        const auto reply = connection.reply();
        QCOMPARE(reply.status, 408);
        QVERIFY(connection.closedAfterAnswer());
    }

    void acceptsAPlainBodyOfDeclaredLength()
    {
        RawHttpConnection connection(m_server->port());
        QVERIFY(connection.send(
            addRequest(m_owner.token, "Content-Encoding: identity\r\n" + declaredLength(newAccount)) + newAccount));
        QCOMPARE(connection.reply().status, 201);
    }

    // A page whose own name was made to resolve to this machine (DNS rebinding) sends that name.
    void answersOnlyToItsHostNames_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("host"); // null: no Host header
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("logged"); // the reason its log line gives, for a refusal
        const QByteArray foreign("421 (a host name it does not answer to)");
        const QByteArray nameless("400 (no host name)");
        const QStringList bound{"--bind", "127.0.0.1"};
        const QStringList boundToIpv6{"--bind", "::1"};
        const QStringList proxied{"--host-names", "Vault.Example.com, vault.internal"};
        QTest::addRow("its address") << bound << QByteArray("127.0.0.1") << 201 << QByteArray();
        QTest::addRow("its address and port") << bound << QByteArray("127.0.0.1:4317") << 201 << QByteArray();
        QTest::addRow("localhost in capitals") << bound << QByteArray("LOCALHOST:4317") << 201 << QByteArray();
        QTest::addRow("another name") << bound << QByteArray("evil.example:4317") << 421 << foreign;
        QTest::addRow("a name beginning with its address")
            << bound << QByteArray("127.0.0.1.evil.example") << 421 << foreign;
        QTest::addRow("a name beginning with localhost")
            << bound << QByteArray("localhost.evil.example") << 421 << foreign;
        QTest::addRow("a loopback address it is not bound to") << bound << QByteArray("[::1]:4317") << 421 << foreign;
        QTest::addRow("empty") << bound << QByteArray("") << 400 << nameless;
        QTest::addRow("none") << bound << QByteArray() << 400 << nameless;
        QTest::addRow("its IPv6 address and port") << boundToIpv6 << QByteArray("[::1]:4317") << 201 << QByteArray();
        QTest::addRow("its IPv6 address") << boundToIpv6 << QByteArray("[::1]") << 201 << QByteArray();
        QTest::addRow("localhost, bound to IPv6") << boundToIpv6 << QByteArray("localhost") << 201 << QByteArray();
        QTest::addRow("a configured name") << proxied << QByteArray("vault.example.com:443") << 201 << QByteArray();
        QTest::addRow("the second configured name") << proxied << QByteArray("vault.internal") << 201 << QByteArray();
        QTest::addRow("its address, once names are configured") << proxied << QByteArray("127.0.0.1") << 421 << foreign;
    }
    void answersOnlyToItsHostNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, host);
        QFETCH(int, status);
        QFETCH(QByteArray, logged);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(QStringLiteral("vault.key"), arguments), server.output().constData());

        const qsizetype bind = arguments.indexOf("--bind");
        RawHttpConnection connection(server.port(), bind < 0 ? QStringLiteral("127.0.0.1") : arguments.at(bind + 1));
        QVERIFY(connection.send(addRequest(m_owner.token, declaredLength(newAccount), host) + newAccount));
        QCOMPARE(connection.reply().status, status);
        QVERIFY2(server.output().contains(logged), server.output().right(400).constData());
        // The test's own client names 127.0.0.1; a server answering only to configured names is left alone.
        if (status != 201 && !arguments.contains("--host-names"))
            QCOMPARE(server.call("GET", "/api/accounts", m_owner.token).body.dump(), json::array().dump());
    }

    // A server on a wildcard address answers to the loopback names alone. The binary listens on one only when
    // its identity service is not the emulator, which these tests sign in with, so the names are asked directly.
    void aWildcardBindAnswersToTheLoopbackNames_data()
    {
        QTest::addColumn<QString>("bind");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("allowed");
        for (const char *bind : {"0.0.0.0", "::"}) {
            QTest::addRow("%s, localhost and port", bind) << bind << "localhost:4317" << true;
            QTest::addRow("%s, localhost", bind) << bind << "localhost" << true;
            QTest::addRow("%s, IPv4 loopback", bind) << bind << "127.0.0.1:4317" << true;
            QTest::addRow("%s, IPv6 loopback", bind) << bind << "[::1]:4317" << true;
            QTest::addRow("%s, another name", bind) << bind << "evil.example" << false;
            QTest::addRow("%s, another name and port", bind) << bind << "evil.example:4317" << false;
            QTest::addRow("%s, the wildcard itself", bind) << bind << "0.0.0.0:4317" << false;
        }
    }
    void aWildcardBindAnswersToTheLoopbackNames()
    {
        QFETCH(QString, bind);
        QFETCH(QString, host);
        QFETCH(bool, allowed);
        QCOMPARE(vaultserver::HostNames({}, bind.toStdString()).allows(host.toStdString()), allowed);
    }

    // Without a token, from a fresh server each: the peak memory must not follow what is sent.
    void memoryStaysFlatWhileAnUnboundedRequestIsSent_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece"); // sent over and over until the server stops taking it
        QTest::addColumn<qint64>("expanded");  // what the server would hold if it read everything
        QTest::addColumn<int>("status");
        const qint64 mebibyte = 1024 * 1024;
        QTest::addRow("chunked stream of 64 MiB") << addRequest({}, "Transfer-Encoding: chunked\r\n")
                                                  << chunk(QByteArray(64 * 1024, 'x')) << 64 * mebibyte << 411;
        const QByteArray bomb = compressed(QByteArray(48 * mebibyte, '\0'));
        QTest::addRow("48 MiB deflated into 48 KiB")
            << addRequest({}, "Content-Encoding: gzip\r\n" + declaredLength(bomb)) + bomb << QByteArray()
            << 48 * mebibyte << 415;
        QTest::addRow("declared length of 64 MiB") << addRequest({}, declaredLength(QByteArray(64 * mebibyte, ' ')))
                                                   << QByteArray(64 * 1024, ' ') << 64 * mebibyte << 413;
        QTest::addRow("header line of 64 MiB")
            << QByteArray("GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ") << QByteArray(64 * 1024, 'x')
            << 64 * mebibyte << 400;
    }
    void memoryStaysFlatWhileAnUnboundedRequestIsSent()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(qint64, expanded);
        QFETCH(int, status);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        QCOMPARE(server.call("GET", "/api/auth/me").status, 401); // warmed up: a request has been served
        const qint64 before = server.peakMemory();

        RawHttpConnection connection(server.port());
        QVERIFY(connection.send(head));
        qint64 sent = 0;
        while (!piece.isEmpty() && sent < expanded && !connection.answeredEarly() && connection.send(piece))
            sent += piece.size();
        const auto reply = connection.reply();
        const qint64 growth = server.peakMemory() - before;
        qInfo("answered %d after %lld KiB; peak memory grew by %lld KiB", reply.status, sent / 1024, growth / 1024);
        QCOMPARE(reply.status, status);
        QVERIFY2(growth < expanded / 4, qPrintable(QString::number(growth)));
    }
};

QTEST_GUILESS_MAIN(TestRequestGate)
#include "tst_requestgate.moc"
