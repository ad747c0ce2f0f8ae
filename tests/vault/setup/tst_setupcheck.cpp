// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

// Runs the setup checker as a separate process and compares everything it prints, byte for byte.
// Fed through standard input, the tool answers each line with one line of JSON, and the option
// decides whether a line is a URI, a key, a JSON string or a manual entry. Given a file name, it
// takes the whole file as one input. A refused input is an ordinary answer with "ok" false, so the
// exit code stays 0.
class TestSetupCheck : public QObject
{
    Q_OBJECT

private slots:
    void answersEachInput_data();
    void answersEachInput();
    void readsEachFileWhole();
};

void TestSetupCheck::answersEachInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // The CRLF ending must not leak into the secret, which also comes back in capitals.
    QTest::addRow("URIs, one per line")
        << QStringList{}
        << QByteArray("otpauth://totp/Example:alice?secret=jbakq3syrdoz7pza\r\n"
                      "otpauth://hotp/Example:alice\n")
        << QByteArray(R"({"ok":true,"account":{"algorithm":"SHA1","category":"Work","digits":6,"login":"alice",)"
                      R"("name":"Example","period":30,"secret":"JBSWY3DPEHPK3PXP","type":"totp"}})"
                      "\n"
                      R"({"ok":false,"error":"Counter-based HOTP is not supported. Use a TOTP authenticator setup."})"
                      "\n");
    // Spaces and hyphens are dropped from a key. The empty line gets an answer too, which keeps
    // output lines in step with input lines.
    QTest::addRow("keys, with an empty line")
        << QStringList{"--key"} << QByteArray("jbsw-y3dp ehpk 3pxp\n\n")
        << QByteArray(R"({"ok":true,"key":"JBSWY3DPEHPK3PXP"})"
                      "\n"
                      R"({"ok":false,"error":"Use a valid Base32 setup key (letters A–Z and digits 2–7)."})"
                      "\n");
    // The escape in the second literal becomes a real line break once parsed and is dropped from
    // the name, while the percent-encoded one is refused. "inputError" marks a line that could not
    // be read at all, as opposed to a refused setup.
    QTest::addRow("JSON string literals holding control characters")
        << QStringList{"--json-input"}
        << QByteArray(R"("otpauth://totp/Example:alice%0A?secret=JBSWY3DPEHPK3PXP")"
                      "\n"
                      R"("otpauth://totp/Exa\nmple:alice")"
                      "\n"
                      "not JSON\n")
        << QByteArray(R"({"ok":false,"error":"This is not a valid authenticator QR code. Scan an otpauth setup QR )"
                      R"(or enter its key manually."})"
                      "\n"
                      R"({"ok":true,"account":{"algorithm":"SHA1","category":"Work","digits":6,"login":"alice",)"
                      R"("name":"Example","period":30,"secret":"","type":"totp"}})"
                      "\n"
                      R"({"ok":false,"inputError":"not a JSON string literal"})"
                      "\n");
    QTest::addRow("manual entries")
        << QStringList{"--manual"}
        << QByteArray(R"({"name":" GitHub ","login":"alice","secret":"jbswy3dpehpk3pxp","category":"Personal"})"
                      "\n"
                      R"({"name":"","login":"alice","secret":"JBSWY3DPEHPK3PXP","category":"Work"})"
                      "\n")
        << QByteArray(R"({"ok":true,"account":{"algorithm":"SHA1","category":"Personal","digits":6,"login":"alice",)"
                      R"("name":"GitHub","period":30,"secret":"JBSWY3DPEHPK3PXP","type":"totp"}})"
                      "\n"
                      R"({"ok":false,"error":"Enter the service or platform name (up to 60 characters)."})"
                      "\n");
}

void TestSetupCheck::answersEachInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    QProcess tool;
    tool.start(QStringLiteral(SETUPCHECK_BINARY), arguments);
    QVERIFY2(tool.waitForStarted(), qPrintable(tool.errorString()));
    tool.write(input);
    // Signals the end of the input; without it the tool could go on waiting for lines until
    // waitForFinished times out.
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardOutput(), output);
}

// The line break falls inside the key, so reading by line would print two answers instead of one.
void TestSetupCheck::readsEachFileWhole()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("JBSW Y3DP\nEHPK 3PXP\n");
    // Flushes the text for the tool to read; the file itself stays on disk until `file` is
    // destroyed.
    file.close();

    QProcess tool;
    tool.start(QStringLiteral(SETUPCHECK_BINARY), {QStringLiteral("--key"), file.fileName()});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray(R"({"ok":true,"key":"JBSWY3DPEHPK3PXP"})"
                                                      "\n"));
}

QTEST_GUILESS_MAIN(TestSetupCheck)
#include "tst_setupcheck.moc"
