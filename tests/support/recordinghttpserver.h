// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small HTTP server on the loopback interface for wire-level tests: it records every request it receives
// and answers what the test told it for the request's path.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace testsupport {

/// @brief One request as the server received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray target;                     ///< path and query, as sent
    QHash<QByteArray, QByteArray> headers; ///< names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    QString path() const { return QString::fromLatin1(target.split('?').first()); }
};

/// @brief What the server does with a request to a path.
struct CannedAnswer
{
    enum class Kind {
        Respond,     ///< answer with `status` and `body`
        Silence,     ///< keep the connection open and never answer
        HangUp,      ///< close the connection without an answer
        EndlessBody, ///< send the status line, the headers and the start of a body that never ends
    };

    int status = 200;
    QByteArray body;
    Kind kind = Kind::Respond;
};

class RecordingHttpServer : public QObject
{
public:
    RecordingHttpServer();

    /// @brief "http://127.0.0.1:<port>"
    QString origin() const;
    /// @brief Answers requests to `path` (without query) so from now on; unknown paths get 404.
    void answer(const QString &path, CannedAnswer answer) { m_answers.insert(path, answer); }
    void answer(const QString &path, int status, const QByteArray &body) { answer(path, {status, body}); }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    /// @brief An origin on the loopback interface where nothing listens.
    static QString closedOrigin();

private:
    void read(QTcpSocket *socket);
    void handle(QTcpSocket *socket, RecordedRequest request);

    QHash<QString, CannedAnswer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<RecordedRequest> m_requests;
    // Last, so that it goes first: its open connections report their end to the members above.
    QTcpServer m_server;
};

} // namespace testsupport
