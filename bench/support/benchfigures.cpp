// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchfigures.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace bench {

// Prints tab-separated figures and takes the measurements behind them: resident memory from
// procfs, CPU time from getrusage, medians and timed waits. The functions share no state, so they
// can be called in whatever order suits a benchmark.
void printFigure(const QString &name, double value, const QString &unit, std::optional<double> reference,
                 const QString &goal)
{
    const QString shown = reference ? QString::number(*reference, 'f', 2) : QStringLiteral("-");
    std::printf("FIGURE\t%s\t%.2f\t%s\t%s\t%s\n", qPrintable(name), value, qPrintable(unit), qPrintable(shown),
                qPrintable(goal));
    std::fflush(stdout);
}

std::optional<double> residentMegabytes(pid_t process)
{
    QFile status(process ? QStringLiteral("/proc/%1/status").arg(process) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // For the sample line below, mid(6) drops the label, trimming leaves "81234 kB", and 81234 /
    // 1024 gives about 79.3 MB.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmRSS:     81234 kB"
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return std::nullopt;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper of the two middle values, not their average: 1, 2,
    // 3, 4 gives 3. An empty list gives 0.
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
