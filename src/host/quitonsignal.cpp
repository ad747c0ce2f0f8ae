// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/quitonsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace host {

namespace {

// Turns SIGINT and SIGTERM into an ordinary quit through this pipe, which is static because a
// signal handler is given no object to work with.
int s_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    (void)!::write(s_pipe[1], &byte, 1);
}

} // namespace

QuitOnSignal::QuitOnSignal(QObject *parent) : QObject(parent)
{
    // Non-blocking mode lets the drain loop below end once the pipe is empty, and keeps the
    // handler from stalling on a full one.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        while (::read(s_pipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal()
{
    if (s_pipe[0] < 0)
        return;
    // Default handling returns before the pipe closes, so onSignal() no longer writes to closed
    // descriptors.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

} // namespace host
