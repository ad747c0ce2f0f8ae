// SPDX-License-Identifier: GPL-3.0-or-later
// Copies its one argument through the desktop host, says "copied" on standard output, then keeps serving the
// clipboard until SIGTERM, so that another process can read what the system clipboard really holds.

#include "host/desktophost.h"
#include "host/linkopener.h"
#include "host/quitonsignal.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: clipboardowner TEXT\n", stderr);
        return 2;
    }

    host::DesktopHost desktop(QStringLiteral("orvane.example"), std::make_unique<host::SystemLinkOpener>());
    const auto copied = desktop.copyText(arguments.at(1));
    if (!copied) {
        std::fprintf(stderr, "%s\n", qPrintable(copied.error().message));
        return 1;
    }
    std::puts("copied");
    std::fflush(stdout);

    // X11 has no clipboard of its own: the text lives in this process, which answers every reader's request.
    host::QuitOnSignal quitOnSignal;
    return QGuiApplication::exec();
}
