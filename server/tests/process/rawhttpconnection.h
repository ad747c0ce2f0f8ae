// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include <nlohmann/json.hpp>

/// @brief One TCP connection to the server on loopback that sends bytes exactly as given, for requests an
/// ordinary HTTP client would not make: chosen headers, a body that never ends.
class RawHttpConnection
{
public:
    struct Reply
    {
        int status = 0; ///< 0 when no answer came
        nlohmann::json body;
    };

    explicit RawHttpConnection(int port, const QString &address = QStringLiteral("127.0.0.1"));

    /// @brief False once the server has stopped taking bytes (it closed or reset the connection).
    bool send(const QByteArray &bytes);
    /// @brief True when the server has answered or closed while the request was still being sent.
    bool answeredEarly();
    /// @brief Waits for the next answer, by its Content-Length.
    Reply reply();
    /// @brief Waits for the server to close the connection after the answer read with reply(); false when it
    /// keeps it open or sends anything more first (an answer to bytes it took for a next request).
    bool closedAfterAnswer();

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};
