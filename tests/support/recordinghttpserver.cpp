// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordinghttpserver.h"

#include <QTcpSocket>

namespace testsupport {

// Answers HTTP requests with canned replies, driven by socket signals, so its thread has to run an
// event loop. Bytes gather per socket in m_pending until read() has a whole request; handle() then
// records it and acts on the answer set for its path. A socket's buffer goes when its request is
// complete or the connection ends. Failing to listen ends the test program.
RecordingHttpServer::RecordingHttpServer()
{
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("recording server: cannot listen on the loopback interface");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QString RecordingHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString RecordingHttpServer::closedOrigin()
{
    // Binding makes the system pick a free port, and closing the probe leaves nothing listening
    // there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void RecordingHttpServer::read(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without the header this is 0, and the request ends with the blank line, whose four bytes the
    // sums below add.
    const qsizetype length = request.header("content-length").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Only after the body is copied out, as `buffer` refers into the entry removed here.
    m_pending.remove(socket);
    handle(socket, std::move(request));
}

void RecordingHttpServer::handle(QTcpSocket *socket, RecordedRequest request)
{
    // Looked up before the move below, which takes away the target that path() reads. Recording
    // precedes the switch, so requests left unanswered count too.
    const CannedAnswer answer = m_answers.value(request.path(), CannedAnswer{404, {}});
    m_requests.append(std::move(request));
    switch (answer.kind) {
    case CannedAnswer::Kind::Silence:
        return;
    case CannedAnswer::Kind::HangUp:
        socket->abort();
        return;
    case CannedAnswer::Kind::EndlessBody:
        // Far fewer bytes follow than the length promises, so a client goes on waiting for the
        // rest.
        socket->write(QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                        "Content-Length: 1000000\r\n\r\n[{\"id\":"));
        return;
    case CannedAnswer::Kind::Respond:
        break;
    }
    socket->write(QStringLiteral("HTTP/1.1 %1 Canned\r\nContent-Type: application/json\r\nContent-Length: %2\r\n"
                                 "Connection: close\r\n\r\n")
                      .arg(answer.status)
                      .arg(answer.body.size())
                      .toLatin1() +
                  answer.body);
    socket->disconnectFromHost();
}

} // namespace testsupport
