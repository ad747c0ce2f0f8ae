// SPDX-License-Identifier: GPL-3.0-or-later
// The client beside KeePassXC, the peer Debian ships, in one run on the same X display, the two taking turns:
//  - start to first paint and the resident memory then: the client's first frame of its sign-in page against
//    the moment KeePassXC maps its window (before it paints it, so in the peer's favour), each from a fresh home;
//  - the CPU at rest with 100 entries shown: the client's dashboard of 100 accounts (bench_dashboard_idle,
//    motion on) against KeePassXC with a database of 100 entries open, one of them selected with its live
//    code shown.
//
//   bench_peers [--starts N] [--seconds N]     (default 11 starts, 30 s at rest; medians reported)

#include "benchfigures.h"
#include "firstframe.h"
#include "windowmapwatch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

constexpr int entries = 100;
const QByteArray password = QByteArrayLiteral("bench");

QProcessEnvironment freshEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

/// A KeePass XML export of 100 entries, each with a TOTP secret, made into a database with keepassxc-cli.
bool makeDatabase(const QString &cli, const QString &folder, const QString &database)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeePassFile><Meta><DatabaseName>Bench</DatabaseName>"
                     "</Meta><Root><Group><UUID>" +
                     QUuid::createUuid().toRfc4122().toBase64() + "</UUID><Name>Root</Name>\n";
    for (int entry = 0; entry < entries; ++entry) {
        const QByteArray number = QByteArray::number(entry).rightJustified(3, '0');
        xml += "<Entry><UUID>" + QUuid::createUuid().toRfc4122().toBase64() +
               "</UUID><String><Key>Title</Key><Value>Account " + number +
               "</Value></String><String><Key>UserName</Key><Value>user" + number +
               "@example.com</Value></String><String><Key>Password</Key><Value>secret</Value></String>"
               "<String><Key>otp</Key><Value>otpauth://totp/Bench:user" +
               number + "?secret=JBSWY3DPEHPK3PXP&amp;period=30&amp;digits=6</Value></String></Entry>\n";
    }
    xml += "</Group></Root></KeePassFile>\n";
    QFile file(folder + QStringLiteral("/entries.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return false;
    file.close();
    QProcess import;
    import.start(cli, {QStringLiteral("import"), QStringLiteral("-q"), QStringLiteral("-p"), QStringLiteral("-t"),
                       QStringLiteral("100"), file.fileName(), database});
    import.write(password + '\n' + password + '\n');
    import.closeWriteChannel();
    return import.waitForFinished(60'000) && import.exitCode() == 0;
}

/// CPU time a process has used, in seconds: user and system time of all its threads, those that have ended
/// included (the scheduler's count per live thread would lose them).
std::optional<double> cpuSecondsOf(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields after the command name, which is in parentheses and may hold spaces: utime and stime are
    // the 14th and 15th of the line.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished();
    }
}

struct Peer
{
    QString program;
    QString cli;
    QString pointer;
};

/// KeePassXC started with no database: its window mapped, and its memory then.
std::optional<bench::FirstFrame> keepassFirstPaint(const Peer &peer)
{
    QTemporaryDir home;
    bench::WindowMapWatch watch;
    QProcess keepass;
    keepass.setProcessEnvironment(freshEnvironment(home.path()));
    keepass.setStandardOutputFile(QProcess::nullDevice());
    keepass.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    keepass.start(peer.program, {});
    std::optional<bench::FirstFrame> measured;
    if (watch.waitForWindow(QDeadlineTimer(20'000))) {
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        if (const auto memory = bench::residentMegabytes(pid_t(keepass.processId())))
            measured = bench::FirstFrame{elapsed, *memory};
    }
    stop(keepass);
    return measured;
}

/// KeePassXC with the database open, its first entry selected and that entry's code shown in the preview
/// (the clock button at the preview's top right of the default 800 × 600 window), left alone for @p seconds.
std::optional<double> keepassIdle(const Peer &peer, const QString &database, int seconds)
{
    QTemporaryDir home;
    bench::WindowMapWatch watch;
    QProcess keepass;
    keepass.setProcessEnvironment(freshEnvironment(home.path()));
    keepass.setStandardOutputFile(QProcess::nullDevice());
    keepass.setStandardErrorFile(QProcess::nullDevice());
    keepass.start(peer.program, {QStringLiteral("--pw-stdin"), database});
    keepass.waitForStarted();
    // No event loop runs here: the password is written out before the wait.
    keepass.write(password + '\n');
    keepass.waitForBytesWritten();
    keepass.closeWriteChannel();
    std::optional<double> share;
    if (watch.waitForWindow(QDeadlineTimer(20'000))) {
        QThread::sleep(3);
        QProcess::execute(peer.pointer, {QStringLiteral("mousemove"), QStringLiteral("737"), QStringLiteral("327"),
                                         QStringLiteral("click"), QStringLiteral("1")});
        QThread::sleep(2);
        const auto before = cpuSecondsOf(keepass.processId());
        QThread::sleep(seconds);
        const auto after = cpuSecondsOf(keepass.processId());
        if (before && after && keepass.state() == QProcess::Running)
            share = 100.0 * (*after - *before) / seconds;
    }
    stop(keepass);
    return share;
}

/// The client's dashboard at rest, measured by its own benchmark on this display.
std::optional<double> clientIdle(int seconds)
{
    QProcess idle;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    idle.setProcessEnvironment(env);
    idle.start(QStringLiteral(ORVANE_IDLE_BENCH_BINARY), {QStringLiteral("--seconds"), QString::number(seconds)});
    if (!idle.waitForFinished((seconds + 120) * 1000))
        return std::nullopt;
    for (const QByteArray &line : idle.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 2 && fields[0] == "FIGURE" && fields[1].startsWith("idle CPU"))
            return fields[2].toDouble();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("starts"), QStringLiteral("Starts of each program."), QStringLiteral("n"),
                       QStringLiteral("11")});
    options.addOption({QStringLiteral("seconds"), QStringLiteral("Length of each measurement at rest."),
                       QStringLiteral("s"), QStringLiteral("30")});
    options.process(app);
    const int starts = options.value(QStringLiteral("starts")).toInt();
    const int seconds = options.value(QStringLiteral("seconds")).toInt();

    const Peer keepass{QStandardPaths::findExecutable(QStringLiteral("keepassxc")),
                       QStandardPaths::findExecutable(QStringLiteral("keepassxc-cli")),
                       QStandardPaths::findExecutable(QStringLiteral("xdotool"))};
    if (keepass.program.isEmpty() || keepass.cli.isEmpty() || keepass.pointer.isEmpty()) {
        std::fprintf(stderr,
                     "bench_peers: keepassxc, keepassxc-cli or xdotool is missing (scripts/setup installs them)\n");
        return 1;
    }
    if (!bench::WindowMapWatch().isConnected()) {
        std::fprintf(stderr, "bench_peers: no X display (scripts/bench runs it under Xvfb)\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("bench.kdbx"));
    if (!makeDatabase(keepass.cli, folder.path(), database)) {
        std::fprintf(stderr, "bench_peers: keepassxc-cli could not make the database of %d entries\n", entries);
        return 1;
    }

    QList<double> clientMs, clientMb, peerMs, peerMb;
    for (int start = 0; start < starts; ++start) {
        QTemporaryDir home;
        if (const auto frame =
                bench::timeFirstFrame(QStringLiteral(ORVANE_APP_BINARY), freshEnvironment(home.path()))) {
            clientMs.append(frame->milliseconds);
            clientMb.append(frame->residentMegabytes);
        }
        if (const auto frame = keepassFirstPaint(keepass)) {
            peerMs.append(frame->milliseconds);
            peerMb.append(frame->residentMegabytes);
        }
    }
    // At rest in turn, twice each, the lower of each pair kept: a build elsewhere on the machine only adds.
    QList<double> clientShare, peerShare;
    for (int round = 0; round < 2; ++round) {
        if (const auto share = clientIdle(seconds))
            clientShare.append(*share);
        if (const auto share = keepassIdle(keepass, database, seconds))
            peerShare.append(*share);
    }
    std::sort(clientShare.begin(), clientShare.end());
    std::sort(peerShare.begin(), peerShare.end());

    std::printf("Orvane beside KeePassXC under X, %d starts each (median), %d s at rest twice each (lower)\n\n", starts,
                seconds);
    std::printf("%-10s %14s %14s %22s %8s\n", "program", "first paint", "memory", "CPU at rest, 100", "failed");
    std::printf("%-10s %11.1f ms %11.1f MB %20.2f %% %8lld\n", "Orvane", bench::median(clientMs),
                bench::median(clientMb), clientShare.value(0), static_cast<long long>(starts - clientMs.size()));
    std::printf("%-10s %11.1f ms %11.1f MB %20.2f %% %8lld\n", "KeePassXC", bench::median(peerMs),
                bench::median(peerMb), peerShare.value(0), static_cast<long long>(starts - peerMs.size()));
    if (clientMs.isEmpty() || peerMs.isEmpty() || clientShare.isEmpty() || peerShare.isEmpty()) {
        std::fprintf(stderr, "bench_peers: a program did not start or did not settle\n");
        return 1;
    }
    bench::printFigure(QStringLiteral("first paint, Xvfb: Orvane's sign-in page against KeePassXC's window"),
                       bench::median(clientMs), QStringLiteral("ms"), bench::median(peerMs),
                       QStringLiteral("< 1× reference"));
    bench::printFigure(QStringLiteral("memory at first paint, Xvfb: Orvane against KeePassXC"), bench::median(clientMb),
                       QStringLiteral("MB"), bench::median(peerMb), QStringLiteral("< 1× reference"));
    bench::printFigure(
        QStringLiteral("idle CPU, 100 entries, Xvfb: Orvane (motion on) against KeePassXC (a live code)"),
        clientShare.first(), QStringLiteral("% of a core"), peerShare.first(), QStringLiteral("≤ 2.5× reference"));
    return 0;
}
