// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "hostnames.h"
#include "rawhttpconnection.h"
#include "sampleaccount.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

using nlohmann::json;

namespace {

// Sends hand-written HTTP requests to a running server and checks the status it answers with, and
// that refused requests leave no account behind. The helpers build the request head, the framing
// and the compressed bodies, so a test can send combinations an ordinary client would not. One
// server and one signed-in owner, set up in initTestCase(), serve the body tests; the host name
// and memory tests start a server for each row, because they need other arguments or a clean
// memory baseline. The wildcard rows ask HostNames directly, without a server.
const QByteArray newAccount = QByteArray::fromStdString(sampleAccount());

// HTTP chunk framing: the size in hexadecimal, then the data, each ended by CRLF. 64 KiB of data
// is announced as 10000, and empty data gives "0" and a blank line, which ends a chunked body.
QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// A zlib stream, which the HTTP library inflates whether the request calls it gzip or deflate.
QByteArray compressed(const QByteArray &data)
{
    return qCompress(data, 9).mid(4); // without Qt's length prefix
}

// Builds the head only; the caller appends the body. Each line in headers must bring its own CRLF,
// since the last one added here is the blank line that ends the head. A null host leaves the Host
// header out, while an empty one still sends the header with no value; the rows "none" and "empty"
// depend on that difference.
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

    // Reads the list over a separate, well-formed request, so it shows what the server stored
    // whatever state the raw connection is in.
    json accounts() const { return m_server->call("GET", "/api/accounts", m_owner.token).body; }

private Q_SLOTS:
    // The server must be up before accounts() is used. The owner's token is also sent to the
    // separate servers that answersOnlyToItsHostNames() starts.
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
        // A complete chunked body, closing chunk included, so the refusal cannot be put down to a
        // broken or unfinished stream.
        const QByteArray chunked = chunk(newAccount) + chunk({});
        const QByteArray deflated = compressed(newAccount);
        QTest::addRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << chunked << 411
                                 << QByteArray("length-required");
        // The declared length counts the chunk framing too and so matches the bytes sent; a
        // correct Content-Length does not make the chunked encoding acceptable.
        QTest::addRow("chunked beside a length")
            << "Transfer-Encoding: chunked\r\n" + declaredLength(chunked) << chunked << 411
            << QByteArray("length-required");
        QTest::addRow("gzip") << "Content-Encoding: gzip\r\n" + declaredLength(deflated) << deflated << 415
                              << QByteArray("unsupported-encoding");
        QTest::addRow("deflate") << "Content-Encoding: deflate\r\n" + declaredLength(deflated) << deflated << 415
                                 << QByteArray("unsupported-encoding");
        // The body is still the zlib stream, not Brotli. The header alone has to bring the 415.
        QTest::addRow("br") << "Content-Encoding: br\r\n" + declaredLength(deflated) << deflated << 415
                            << QByteArray("unsupported-encoding");
        // The harmless coding comes first, so a check that looked only at the start of the list
        // would let gzip through.
        QTest::addRow("identity, then gzip")
            << "Content-Encoding: identity, gzip\r\n" + declaredLength(deflated) << deflated << 415
            << QByteArray("unsupported-encoding");
    }
    void refusesBodiesItCannotBound()
    {
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        // Compared with the list afterwards instead of with an empty one, because other tests add
        // accounts to the same server.
        const json before = accounts();

        RawHttpConnection connection(m_server->port());
        QVERIFY(connection.send(addRequest(m_owner.token, headers)));
        // The result is left unchecked: the server may already have answered and closed on seeing
        // the head, in which case sending the body can fail.
        connection.send(body);
        const auto reply = connection.reply();
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body.value("code", std::string()), code.toStdString());
        QVERIFY2(connection.closedAfterAnswer(), "the rest of a refused body must not be read as the next request");
        QCOMPARE(accounts().dump(), before.dump()); // nothing changed
    }

    // The counterpart to the refusals: the same account and token with an identity encoding and a
    // true length must be added, which shows that the 411 and 415 rows fail for their headers and
    // not for their content.
    void acceptsAPlainBodyOfDeclaredLength()
    {
        RawHttpConnection connection(m_server->port());
        QVERIFY(connection.send(addRequest(m_owner.token, "Content-Encoding: identity\r\n" +
                                                              declaredLength(newAccount)) +
                                newAccount));
        QCOMPARE(connection.reply().status, 201);
    }

    // A page whose own name was made to resolve to this machine (DNS rebinding) sends that name.
    void answersOnlyToItsHostNames_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("host"); // null: no Host header
        QTest::addColumn<int>("status");
        const QStringList bound{"--bind", "127.0.0.1"};
        const QStringList boundToIpv6{"--bind", "::1"};
        // Mixed case and a space after the comma are deliberate: the rows send both names in lower
        // case and expect a match.
        const QStringList proxied{"--host-names", "Vault.Example.com, vault.internal"};
        QTest::addRow("its address") << bound << QByteArray("127.0.0.1") << 201;
        QTest::addRow("its address and port") << bound << QByteArray("127.0.0.1:4317") << 201;
        QTest::addRow("localhost in capitals") << bound << QByteArray("LOCALHOST:4317") << 201;
        QTest::addRow("another name") << bound << QByteArray("evil.example:4317") << 421;
        // This and the next row start with an allowed name, so comparing only the beginning of the
        // host would wrongly accept them.
        QTest::addRow("a name beginning with its address") << bound << QByteArray("127.0.0.1.evil.example") << 421;
        QTest::addRow("a name beginning with localhost") << bound << QByteArray("localhost.evil.example") << 421;
        // Only the address it is bound to counts, though localhost is accepted on either loopback
        // bind.
        QTest::addRow("a loopback address it is not bound to") << bound << QByteArray("[::1]:4317") << 421;
        QTest::addRow("empty") << bound << QByteArray("") << 400;
        QTest::addRow("none") << bound << QByteArray() << 400;
        QTest::addRow("its IPv6 address and port") << boundToIpv6 << QByteArray("[::1]:4317") << 201;
        QTest::addRow("its IPv6 address") << boundToIpv6 << QByteArray("[::1]") << 201;
        QTest::addRow("localhost, bound to IPv6") << boundToIpv6 << QByteArray("localhost") << 201;
        QTest::addRow("a configured name") << proxied << QByteArray("vault.example.com:443") << 201;
        QTest::addRow("the second configured name") << proxied << QByteArray("vault.internal") << 201;
        // Configured names replace the default ones instead of adding to them, so even the address
        // the connection is made to is refused.
        QTest::addRow("its address, once names are configured") << proxied << QByteArray("127.0.0.1") << 421;
    }
    void answersOnlyToItsHostNames()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, host);
        QFETCH(int, status);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(QStringLiteral("vault.key"), arguments), server.output().constData());

        // Connects to the address that follows --bind, so the IPv6 rows reach ::1. Without the
        // option indexOf() gives -1 and the connection goes to 127.0.0.1.
        const qsizetype bind = arguments.indexOf("--bind");
        RawHttpConnection connection(server.port(), bind < 0 ? QStringLiteral("127.0.0.1") : arguments.at(bind + 1));
        QVERIFY(connection.send(addRequest(m_owner.token, declaredLength(newAccount), host) + newAccount));
        QCOMPARE(connection.reply().status, status);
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
            // A wildcard is an address to listen on, not a name to be reached by, so it is refused
            // under both binds.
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
        QTest::addColumn<QByteArray>("piece");   // sent over and over until the server stops taking it
        QTest::addColumn<qint64>("expanded");    // what the server would hold if it read everything
        QTest::addColumn<int>("status");
        const qint64 mebibyte = 1024 * 1024;
        // No closing chunk is ever sent, so a server that waited for the end of the body would go
        // on collecting pieces.
        QTest::addRow("chunked stream of 64 MiB")
            << addRequest({}, "Transfer-Encoding: chunked\r\n") << chunk(QByteArray(64 * 1024, 'x'))
            << 64 * mebibyte << 411;
        // The whole compressed body travels with the head. The empty piece then skips the sending
        // loop, and only inflating the body could raise the memory.
        const QByteArray bomb = compressed(QByteArray(48 * mebibyte, '\0'));
        QTest::addRow("48 MiB deflated into 48 KiB")
            << addRequest({}, "Content-Encoding: gzip\r\n" + declaredLength(bomb)) + bomb << QByteArray()
            << 48 * mebibyte << 415;
        QTest::addRow("declared length of 64 MiB")
            << addRequest({}, declaredLength(QByteArray(64 * mebibyte, ' '))) << QByteArray(64 * 1024, ' ')
            << 64 * mebibyte << 413;
        // The header line never gets its CRLF, so the limit has to apply while the line is still
        // arriving.
        QTest::addRow("header line of 64 MiB")
            << QByteArray("GET /api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ")
            << QByteArray(64 * 1024, 'x') << 64 * mebibyte << 400;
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
        // Taken after one served request, so that what the server sets up on first use is not
        // counted as growth.
        const qint64 before = server.peakMemory();

        RawHttpConnection connection(server.port());
        QVERIFY(connection.send(head));
        qint64 sent = 0;
        // Stops when there is nothing to repeat, when the full amount is sent, when an answer has
        // arrived, or when the server takes no more. For the 64 MiB rows that is at most 1024
        // pieces of 64 KiB.
        while (!piece.isEmpty() && sent < expanded && !connection.answeredEarly() && connection.send(piece))
            sent += piece.size();
        const auto reply = connection.reply();
        const qint64 growth = server.peakMemory() - before;
        qInfo("answered %d after %lld KiB; peak memory grew by %lld KiB", reply.status, sent / 1024, growth / 1024);
        QCOMPARE(reply.status, status);
        // A quarter leaves room for ordinary buffers but not for holding the request: 16 MiB for
        // the 64 MiB rows, 12 MiB for the 48 MiB one.
        QVERIFY2(growth < expanded / 4, qPrintable(QString::number(growth)));
    }
};

QTEST_GUILESS_MAIN(TestRequestGate)
#include "tst_requestgate.moc"
