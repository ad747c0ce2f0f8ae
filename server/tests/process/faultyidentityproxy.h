// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

/// @brief Stands between the server and the Auth emulator on a loopback port and passes its calls on, except
/// that the one operation given ("delete", "lookup") can be made to misbehave the way a real network does.
class FaultyIdentityProxy
{
public:
    enum class Fault {
        None,
        Slow,      ///< answers after the delay
        Held,      ///< passes the call on once the test calls release()
        LoseReply, ///< passes the call on, then closes the connection without answering
        Fail,      ///< answers 500 without passing the call on
        Garbage,   ///< answers 200 with a body that is not JSON, without passing the call on
        Reset,     ///< resets the connection without passing the call on
        Drip,      ///< passes the call on, then sends the answer one byte per delay
    };

    FaultyIdentityProxy();
    ~FaultyIdentityProxy();

    /// @brief The --identity-url that sends the server here.
    std::string identityUrl() const;

    void setFault(const std::string &operation, Fault fault, std::chrono::milliseconds delay = {});
    /// @brief Lets the calls held by Fault::Held, and those that come later, go on.
    void release();

    /// @brief What it does with a connection once it has answered on it.
    enum class Connections {
        CloseSaying,  ///< says "Connection: close" and closes it
        Keep,         ///< keeps it open for the next call, as Google's front ends do
        CloseQuietly, ///< promises to keep it, then closes it: a kept connection that timed out meanwhile
    };
    void setConnections(Connections connections) { m_connections = connections; }
    /// @brief How many connections were made to it so far.
    int connectionsAccepted() const { return m_accepted; }

    /// @brief How many look-ups reached the emulator so far.
    int lookupsPassedOn() const { return m_lookups; }
    /// @brief How many calls of the operation given to setFault have arrived since, before their fault is played.
    int faultyCallsArrived() const { return m_faultyCalls; }

private:
    void serve();
    void answer(int connection);
    /// @brief Answers one call; false when the connection must close (-1 once it is closed already).
    bool answerOne(int &connection);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_running = true;
    std::string m_operation;
    std::atomic<Fault> m_fault = Fault::None;
    std::chrono::milliseconds m_delay{};
    std::atomic<int> m_lookups = 0;
    std::atomic<int> m_faultyCalls = 0;
    std::atomic<bool> m_released = false;
    std::atomic<Connections> m_connections = Connections::CloseSaying;
    std::atomic<int> m_accepted = 0;
    std::thread m_thread;
};
