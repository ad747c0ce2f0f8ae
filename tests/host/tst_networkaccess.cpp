// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/networkaccess.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

/// A loopback server that answers every request with an empty JSON object, except those for "/api/moved",
/// which it sends on to `redirectTo` with a 307 when that is set; it counts connections and the paths asked for.
class TinyServer : public QTcpServer
{
public:
    // Listens at once, and without a port number the system picks a free one. Several servers in
    // one test therefore have different origins although they share an address.
    TinyServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // The second word of the request line is the path: "GET /api/moved HTTP/1.1"
                    // gives "/api/moved". value() returns an empty array where there is no second
                    // word, instead of failing.
                    paths << QString::fromLatin1(request.split(' ').value(1));
                    // The space after the path makes it match whole, so "/api/moved2" would get
                    // the ordinary answer.
                    const bool moved = request.startsWith("GET /api/moved ");
                    if (moved && !redirectTo.isEmpty()) {
                        socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + redirectTo.toUtf8() +
                                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    } else {
                        // The length of 2 is that of the body "{}" and has to change with it. As
                        // the connection is closed after each answer, a further request needs a
                        // new one, which is what makes the connection count useful.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
                                      "Connection: close\r\n\r\n{}");
                    }
                    // Closes only after the written answer has been sent.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Has no slash at the end, so tests append a path to it, and the same string serves as an
    // entry of the allow-list.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    // Counted when a client connects, before it sends anything, so it also shows a connection that
    // never carried a request.
    int connections = 0;
    QStringList paths;
    // Must be set before the request goes out. While it is empty, "/api/moved" is answered like
    // any other path.
    QString redirectTo;
};

// Sends a GET with a token and waits for its end. The caller owns the reply and must let it go
// before the network object; the tests do so by declaring the reply after it.
std::unique_ptr<QNetworkReply> get(QNetworkAccessManager &network, const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Authorization", "Bearer token-1");
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that needs no network can count as finished before its signal arrives, so the signal
    // is awaited in that case too. A timeout after 5 seconds is not reported here: the reply comes
    // back unfinished, and the caller's checks must notice.
    if (!reply->isFinished() || finished.isEmpty())
        finished.wait(5000);
    return reply;
}

} // namespace

// Requests go through NetworkAccess to loopback servers, and the servers' own counts show what
// really left the program, not only what the reply claims. The origin rules are then checked
// without any request, and last the list of origins built from the settings.
class TestNetworkAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allowedOriginIsReached()
    {
        TinyServer vault;
        host::NetworkAccess network({vault.origin()});
        const auto reply = get(network, vault.origin() + QStringLiteral("/api/auth/me"));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), "{}");
        QCOMPARE(vault.connections, 1);
    }

    void otherOriginIsRefusedWithoutTouchingTheNetwork()
    {
        TinyServer vault;
        TinyServer stranger;
        host::NetworkAccess network({vault.origin()});
        const auto reply = get(network, stranger.origin() + QStringLiteral("/api/auth/me"));
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        // The message names the origin alone; the path of the refused request is not in it.
        QCOMPARE(reply->errorString(), QStringLiteral("Orvane does not connect to %1.").arg(stranger.origin()));
        // A request that may go, sent after the refused one, has reached its server: a connection the refused
        // request had opened would have come first.
        QCOMPARE(get(network, vault.origin() + QStringLiteral("/api/auth/me"))->error(), QNetworkReply::NoError);
        QCOMPARE(vault.connections, 1);
        // Together with the count of 1 above, this shows that the error came from the allow-list
        // and not from a failed attempt to connect.
        QCOMPARE(stranger.connections, 0);
    }

    // Qt follows a redirect by itself, after the request passed the allow-list: the redirect must pass it too,
    // or the vault's answer could send the request, with its Authorization header, to any other host.
    void redirectsFollowTheAllowList_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("followed");
        // The paths expected at the target of the redirect, not at the vault.
        QTest::addColumn<QStringList>("pathsThere");
        QTest::addRow("another port") << "stranger" << false << QStringList();
        QTest::addRow("another allowed origin") << "identity" << true << QStringList{"/api/auth/me"};
        // Here the vault is its own target, so its list holds the first request as well as the
        // redirected one.
        QTest::addRow("the same origin") << "vault" << true << QStringList{"/api/moved", "/api/auth/me"};
    }
    void redirectsFollowTheAllowList()
    {
        QFETCH(QString, where);
        QFETCH(bool, followed);
        QFETCH(QStringList, pathsThere);
        TinyServer vault;
        TinyServer identity;
        TinyServer stranger;
        const QHash<QString, TinyServer *> servers{{"vault", &vault}, {"identity", &identity}, {"stranger", &stranger}};
        // The name in the row must be a key of the table above, or value() gives a null pointer.
        TinyServer &target = *servers.value(where);
        vault.redirectTo = target.origin() + QStringLiteral("/api/auth/me");
        // The stranger is left out on purpose: it runs and could answer, so nothing but the
        // allow-list keeps the request from it.
        host::NetworkAccess network({vault.origin(), identity.origin()});

        const auto reply = get(network, vault.origin() + QStringLiteral("/api/moved"));
        // A refused redirect must still end the reply. Without this check, a reply stuck until the
        // timeout could pass for one that was merely not read.
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error() == QNetworkReply::NoError, followed);
        QCOMPARE(reply->readAll(), followed ? "{}" : "");
        QCOMPARE(target.paths, pathsThere);
        // The empty list of paths shows that no request arrived; this also rules out a connection
        // opened without one.
        if (!followed)
            QCOMPARE(target.connections, 0);
    }

    void dataAddressIsReadInPlace()
    {
        host::NetworkAccess network({QStringLiteral("https://vault.test")});
        // The content is in the address itself, percent-encoded: %3Csvg%2F%3E decodes to <svg/>.
        // No entry of the allow-list names it, yet it must load.
        const auto reply = get(network, QStringLiteral("data:text/plain;utf8,%3Csvg%2F%3E"));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), "<svg/>");
    }

    void originsCompareAsOrigins_data()
    {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allows");
        QTest::addRow("same origin, other path") << "http://127.0.0.1:4317"
                                                 << "http://127.0.0.1:4317/api/x" << true;
        // 443 is the default port of https, so both addresses have the same origin, although their
        // texts differ.
        QTest::addRow("default port written out") << "https://vault.test"
                                                  << "https://vault.test:443/a" << true;
        QTest::addRow("host case") << "https://Vault.Test"
                                   << "https://vault.test/a" << true;
        QTest::addRow("other port") << "http://127.0.0.1:4317"
                                    << "http://127.0.0.1:4318/api" << false;
        QTest::addRow("other scheme") << "https://vault.test"
                                      << "http://vault.test/a" << false;
        // An entry covers its own host and not the names below it.
        QTest::addRow("subdomain") << "https://vault.test"
                                   << "https://api.vault.test/a" << false;
        QTest::addRow("file address") << "https://vault.test"
                                      << "file:///etc/passwd" << false;
        QTest::addRow("data address, the interface's icons") << "https://vault.test"
                                                             << "data:image/svg+xml;utf8,%3Csvg%2F%3E" << true;
        // An address without an origin of its own ("null") allows nothing, or it would allow every other such.
        QTest::addRow("file entry, another file") << "file:///srv"
                                                  << "file:///etc/passwd" << false;
        // Even the identical address is refused, which shows that the entry is compared as an
        // origin and not as text.
        QTest::addRow("file entry, the same file") << "file:///srv"
                                                   << "file:///srv" << false;
        QTest::addRow("file entry, a blob") << "file:///srv"
                                            << "blob:null/7f1c" << false;
        QTest::addRow("custom scheme entry, another") << "orvane:vault"
                                                      << "evil:payload" << false;
    }
    void originsCompareAsOrigins()
    {
        QFETCH(QString, allowed);
        QFETCH(QString, url);
        QFETCH(bool, allows);
        // allows() gives the decision alone, so these addresses need no server behind them.
        QCOMPARE(host::NetworkAccess({allowed}).allows(QUrl(url)), allows);
    }

    void identityHostsFollowTheEmulatorSetting()
    {
        core::BuildSettings settings;
        // With no emulator set, the list is the vault followed by the two Google identity hosts.
        // The order counts, since whole lists are compared.
        QCOMPARE(host::NetworkAccess::allowedOrigins(settings, "https://vault.test"),
                 QStringList({"https://vault.test", "https://identitytoolkit.googleapis.com",
                              "https://securetoken.googleapis.com"}));
        // The emulator's origin takes the place of both Google hosts, so the list shrinks from
        // three entries to two and a test setup cannot reach the real identity service.
        settings.firebaseAuthEmulatorUrl = QStringLiteral("http://127.0.0.1:9099");
        QCOMPARE(host::NetworkAccess::allowedOrigins(settings, "http://127.0.0.1:4317"),
                 QStringList({"http://127.0.0.1:4317", "http://127.0.0.1:9099"}));
    }
};

QTEST_MAIN(TestNetworkAccess)
#include "tst_networkaccess.moc"
