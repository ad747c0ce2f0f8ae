// SPDX-License-Identifier: GPL-3.0-or-later
// What a copied secret carries: the markers of each platform, and under X11 what another program really reads.

#include "host/concealedclipboard.h"
#include "virtualdisplay.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

namespace {

// Spaces at both ends and inside, and letters beyond ASCII, as a password may have them.
const QString secret = QStringLiteral("  492 039 pässwörd  ");

// Writes one format as its name, a colon and its bytes in hex, so "secret" under
// x-kde-passwordManagerHint becomes "x-kde-passwordManagerHint: 73 65 63 72 65 74". Hex keeps zero
// bytes and outer spaces visible in a failed comparison.
QString line(const QString &format, const QByteArray &bytes)
{
    return format + QLatin1String(": ") + QString::fromLatin1(bytes.toHex(' '));
}

/// Every format of `data` with its bytes in hex, one line each and sorted, so that one comparison names
/// the format that is missing, extra or wrong.
QStringList contents(const QMimeData &data)
{
    QStringList lines;
    for (const QString &format : data.formats())
        lines.append(line(format, data.data(format)));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Builds the MIME name under which Qt passes a native Windows clipboard format by its own name.
// The quotes belong to the name, and the test compares the whole string, so a change in spelling
// here fails the Windows row.
QString windowsFormat(const char *name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

// The outcome of one reader process. The exit code and the output count only when finished is
// true, so callers check finished first and show errors when a check fails.
struct Reading
{
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

/// Runs `xclip -selection clipboard -o` with `arguments`: a separate program reading the clipboard.
Reading readClipboard(const QString &xclip, const QProcessEnvironment &env, QStringList arguments)
{
    QProcess reader;
    reader.setProcessEnvironment(env);
    reader.start(xclip, QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")} +
                            arguments);
    Reading reading;
    // Gives up after 20 seconds, so a clipboard owner that never answers cannot hang the test.
    // False also comes back when the program did not start.
    reading.finished = reader.waitForFinished(20000);
    reading.exitCode = reader.exitCode();
    reading.output = reader.readAllStandardOutput();
    reading.errors = reader.readAllStandardError();
    return reading;
}

} // namespace

// Checks the copy at two levels. The table test inspects the data object for each platform on any
// machine, since the platform is an argument. The X11 test sends the same secret through a real
// clipboard, with one process owning it and xclip reading it.
class TestConcealedClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void carriesTheTextAndThePlatformsMarkers_data()
    {
        QTest::addColumn<host::ClipboardPlatform>("platform");
        QTest::addColumn<QStringList>("markers");
        const QByteArray marker = QByteArrayLiteral("secret");
        // The length is given because a QByteArray made from the bare literal would stop at the
        // first zero and be empty. With it, the expected line ends in "00 00 00 00".
        const QByteArray dwordZero("\0\0\0\0", 4);
        // The rows list the markers alone. The text/plain line is the same for every platform, and
        // the test adds it.
        QTest::addRow("X11 and Wayland") << host::ClipboardPlatform::FreeDesktop
                                         << QStringList{line(QStringLiteral("x-kde-passwordManagerHint"), marker)};
        QTest::addRow("Windows") << host::ClipboardPlatform::Windows
                                 << QStringList{
                                        line(windowsFormat("ExcludeClipboardContentFromMonitorProcessing"), marker),
                                        line(windowsFormat("CanIncludeInClipboardHistory"), dwordZero),
                                        line(windowsFormat("CanUploadToCloudClipboard"), dwordZero),
                                    };
        QTest::addRow("macOS") << host::ClipboardPlatform::MacOS
                               << QStringList{
                                      line(QStringLiteral("application/x-nspasteboard-concealed-type"), marker)};
    }
    void carriesTheTextAndThePlatformsMarkers()
    {
        QFETCH(host::ClipboardPlatform, platform);
        QFETCH(QStringList, markers);
        const auto data = host::concealedText(secret, platform);
        QCOMPARE(data->text(), secret);

        QStringList expected = markers;
        // The text is expected as UTF-8, so the "ä" of the secret appears as c3 a4. Sorting
        // afterwards matches the order contents() returns, whatever order the formats have in the
        // data object.
        expected.append(line(QStringLiteral("text/plain"), secret.toUtf8()));
        std::sort(expected.begin(), expected.end());
        QCOMPARE(contents(*data), expected);
    }

    // The copy as a clipboard manager meets it: copied by one process on a real X server, read by another.
    void otherProgramsReadTheTextAndTheHintUnderX11()
    {
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        if (xclip.isEmpty())
            QSKIP("xclip is not installed (scripts/setup installs it)");
        testsupport::VirtualDisplay display;
        if (display.display().isEmpty())
            QSKIP("Xvfb is not installed (scripts/setup installs it)");
        // Owner and readers share this environment, so they meet on the same virtual display.
        // Replacing DISPLAY also keeps the test away from the clipboard of the desktop it runs on.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.display());

        QProcess owner;
        owner.setProcessEnvironment(env);
        // Under X11 the copied data stays with the program that owns the selection, which hands it
        // out on request. The owner must therefore run until the last read below is done.
        owner.start(QStringLiteral(ORVANE_CLIPBOARD_OWNER), {secret});
        // The owner prints "copied" once it has the text on the clipboard. Reading before that
        // line could find the selection empty.
        QVERIFY2(owner.waitForReadyRead(20000), owner.readAllStandardError().constData());
        QCOMPARE(owner.readLine(), QByteArray("copied\n"));

        // TARGETS is the X11 request for the list of formats the owner offers, one per line in
        // xclip's output.
        const Reading targets = readClipboard(xclip, env, {QStringLiteral("-t"), QStringLiteral("TARGETS")});
        QVERIFY2(targets.finished && targets.exitCode == 0, targets.errors.constData());
        // Splitting into lines makes the name match as a whole and not as part of a longer one.
        // The message puts the list on one line.
        QVERIFY2(targets.output.split('\n').contains("x-kde-passwordManagerHint"),
                 QByteArray(targets.output).replace('\n', ' ').constData());

        const Reading text = readClipboard(xclip, env, {});
        QVERIFY2(text.finished && text.exitCode == 0, text.errors.constData());
        // Compared without trimming, so the spaces at both ends of the secret must survive the way
        // through the X server.
        QCOMPARE(QString::fromUtf8(text.output), secret);

        const Reading hint =
            readClipboard(xclip, env, {QStringLiteral("-t"), QStringLiteral("x-kde-passwordManagerHint")});
        QVERIFY2(hint.finished && hint.exitCode == 0, hint.errors.constData());
        QCOMPARE(hint.output, QByteArray("secret"));

        // The owner has to turn the request to terminate into an ordinary exit with code 0. If the
        // signal itself ended it, exitStatus() would be CrashExit.
        owner.terminate();
        QVERIFY(owner.waitForFinished(20000));
        QCOMPARE(owner.exitStatus(), QProcess::NormalExit);
        QCOMPARE(owner.exitCode(), 0);
    }
};

// No GUI application is needed here: the data objects are built without a clipboard, and the X11
// test leaves the clipboard to a process of its own.
QTEST_GUILESS_MAIN(TestConcealedClipboard)
#include "tst_concealedclipboard.moc"
