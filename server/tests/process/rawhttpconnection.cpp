// SPDX-License-Identifier: GPL-3.0-or-later
#include "rawhttpconnection.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {

// Drives a blocking socket without an event loop, each wait limited by this many milliseconds.
// Received bytes gather in m_received, which answeredEarly() fills, reply() consumes one answer at
// a time and closedAfterAnswer() expects to find empty.
constexpr int waitMs = 10'000;

} // namespace

RawHttpConnection::RawHttpConnection(int port, const QString &address)
{
    m_socket.connectToHost(address, static_cast<quint16>(port));
    // A failed connection is not reported here; send() returns false for it.
    m_socket.waitForConnected(waitMs);
}

bool RawHttpConnection::send(const QByteArray &bytes)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState || m_socket.write(bytes) != bytes.size())
        return false;
    // write() only queues the bytes, so they are pushed out here. The limit applies to each wait,
    // not to the whole transfer.
    while (m_socket.bytesToWrite() > 0) {
        if (!m_socket.waitForBytesWritten(waitMs))
            return false;
    }
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool RawHttpConnection::answeredEarly()
{
    // A wait of zero only picks up what has already arrived or a close that has already happened.
    m_socket.waitForReadyRead(0);
    m_received += m_socket.readAll();
    return !m_received.isEmpty() || m_socket.state() != QAbstractSocket::ConnectedState;
}

RawHttpConnection::Reply RawHttpConnection::reply()
{
    static const QRegularExpression statusLine(QStringLiteral("^HTTP/1\\.[01] (\\d{3})"));
    static const QRegularExpression contentLength(QStringLiteral("\\r\\nContent-Length: *(\\d+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    // One deadline covers the whole answer, however many pieces it comes in.
    const QDeadlineTimer deadline(waitMs);
    Reply reply;
    for (;;) {
        m_received += m_socket.readAll();
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            const QString head = QString::fromLatin1(m_received.left(headEnd));
            const auto length = contentLength.match(head);
            const qsizetype bodyLength = length.hasMatch() ? length.captured(1).toLongLong() : 0;
            if (m_received.size() >= headEnd + 4 + bodyLength) {
                reply.status = statusLine.match(head).captured(1).toInt();
                // With exceptions turned off, a body that is not JSON becomes a discarded value
                // instead of throwing.
                reply.body =
                    nlohmann::json::parse(m_received.mid(headEnd + 4, bodyLength).toStdString(), nullptr, false);
                // Bytes beyond this answer stay for the next reply() or for closedAfterAnswer() to
                // notice.
                m_received.remove(0, headEnd + 4 + bodyLength);
                break;
            }
        }
        if (deadline.hasExpired() || !m_socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return reply;
    }
    return reply;
}

bool RawHttpConnection::closedAfterAnswer()
{
    // A connection that the server closes reads as end of stream.
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.waitForDisconnected(waitMs);
    m_received += m_socket.readAll();
    return m_socket.state() != QAbstractSocket::ConnectedState && m_received.isEmpty();
}
