// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstframe.h"

#include "benchfigures.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace bench {

// Runs the program as a child process and gathers its standard error until the marker line turns
// up, then takes the elapsed time and the resident memory. One deadline covers the whole wait, and
// the process is ended whether or not there is a measurement.
std::optional<FirstFrame> timeFirstFrame(const QString &program, QProcessEnvironment environment,
                                         int timeoutMilliseconds)
{
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvane.startup.debug=true"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);

    std::optional<FirstFrame> measured;
    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!measured && process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Waiting only for what is left of the deadline keeps many small reads from stretching the
        // timeout. A failed wait goes back to the loop condition, which notices an exit or an
        // expired deadline.
        if (!process.waitForReadyRead(int(deadline.remainingTime())))
            continue;
        errors += process.readAllStandardError();
        // Searches everything read so far, because the marker may arrive split over two reads.
        if (!errors.contains("first frame of the interface"))
            continue;
        // Taken before the memory is read, so that this reading does not count towards the time.
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        if (const auto memory = residentMegabytes(pid_t(process.processId())))
            measured = FirstFrame{elapsed, *memory};
    }
    if (!measured)
        std::fprintf(stderr, "%s did not draw its first frame: %s\n", qPrintable(program), errors.constData());
    process.terminate();
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished();
    }
    return measured;
}

} // namespace bench
