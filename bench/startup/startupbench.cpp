// SPDX-License-Identifier: GPL-3.0-or-later
// Process start to the first frame of the sign-in page (the session restore finished, nothing stored), and the
// resident memory right then, against a bare Qt Quick window of the same size and Controls style built the
// same way, started in turn in the same run; offscreen, and under X when DISPLAY names a server.
//
//   bench_startup [--starts N]     (default 15; the median of each is reported)

#include "benchfigures.h"
#include "firstframe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Starts
{
    QList<double> milliseconds;
    QList<double> megabytes;
    int failed = 0;
};

/// A home of its own for each run: no stored session, and nothing left behind.
QProcessEnvironment freshEnvironment(const QString &home, const QString &platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

void record(Starts &starts, const QString &program, const QProcessEnvironment &env)
{
    if (const auto frame = bench::timeFirstFrame(program, env)) {
        starts.milliseconds.append(frame->milliseconds);
        starts.megabytes.append(frame->residentMegabytes);
    } else {
        ++starts.failed;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("starts"), QStringLiteral("Starts of each program on each platform."),
                       QStringLiteral("n"), QStringLiteral("15")});
    options.process(app);
    const int count = options.value(QStringLiteral("starts")).toInt();

    QStringList platforms{QStringLiteral("offscreen")};
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms.append(QStringLiteral("xcb"));

    std::printf(
        "Start to the first frame of the sign-in page, %d starts each, median (client against a bare window)\n\n",
        count);
    std::printf("%-10s %-22s %10s %10s %8s\n", "platform", "program", "ms", "MB", "failed");
    for (const QString &platform : platforms) {
        // Besides the two compared: the bare window with its scene graph named, which skips the probe for a
        // software rasteriser (the difference is the probe's cost), and the client on OpenGL, as it drew
        // before it chose for itself.
        struct Program
        {
            const char *name;
            QString binary;
            const char *backendVariable;
            const char *backend;
            Starts starts;
        };
        Program programs[] = {
            {"client", QStringLiteral(ORVANE_APP_BINARY), nullptr, nullptr, {}},
            {"bare window", QStringLiteral(ORVANE_BARE_WINDOW_BINARY), nullptr, nullptr, {}},
            {"bare, software named", QStringLiteral(ORVANE_BARE_WINDOW_BINARY), "QT_QUICK_BACKEND", "software", {}},
            {"client, OpenGL named", QStringLiteral(ORVANE_APP_BINARY), "QSG_RHI_BACKEND", "opengl", {}},
        };
        for (int start = 0; start < count; ++start) {
            // Taking turns evens out whatever else the machine is doing.
            for (Program &program : programs) {
                QTemporaryDir home;
                QProcessEnvironment env = freshEnvironment(home.path(), platform);
                if (program.backendVariable)
                    env.insert(QString::fromLatin1(program.backendVariable), QString::fromLatin1(program.backend));
                record(program.starts, program.binary, env);
            }
        }
        const QString where = platform == QLatin1String("xcb") ? QStringLiteral("Xvfb") : platform;
        for (const Program &program : programs)
            std::printf("%-10s %-22s %10.1f %10.1f %8d\n", qPrintable(where), program.name,
                        bench::median(program.starts.milliseconds), bench::median(program.starts.megabytes),
                        program.starts.failed);
        const Starts &client = programs[0].starts;
        const Starts &bare = programs[1].starts;
        if (client.milliseconds.isEmpty() || bare.milliseconds.isEmpty())
            continue;
        // Under X the bare window itself takes longer to start, so the client is held closer to it there.
        const QString startGoal =
            platform == QLatin1String("xcb") ? QStringLiteral("≤ 1.3× reference") : QStringLiteral("≤ 1.5× reference");
        bench::printFigure(QStringLiteral("start-up to first frame, %1").arg(where), bench::median(client.milliseconds),
                           QStringLiteral("ms"), bench::median(bare.milliseconds), startGoal);
        bench::printFigure(QStringLiteral("memory after first frame, %1").arg(where), bench::median(client.megabytes),
                           QStringLiteral("MB"), bench::median(bare.megabytes), QStringLiteral("≤ 1.2× reference"));
    }
    return 0;
}
