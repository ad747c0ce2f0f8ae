// SPDX-License-Identifier: GPL-3.0-or-later
// The real importcheck binary: one JSON line per account found, and a line for each input it cannot take.
#include "migrationcodes.h"

#include <QProcess>
#include <QTest>

using namespace testsupport;

// Runs the built program once per data row, as a separate process, and compares its whole standard
// output byte for byte with JSON lines written by hand. The order of the lines, the order of the
// keys in them and the final newline are therefore all part of what is tested.
class TestImportCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsALinePerAccount_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("output");

        // These 20 ASCII bytes are the key that the second row expects back in base32, as
        // "GEZDGNBV…".
        const QByteArray key("12345678901234567890");
        const QString firstOfTwo = migrationUri({{key, "Example:alice", "Example"}}, 2, 0, 5);
        // Two links and two paths in one call show that a refused input does not stop those after
        // it. The first secret is given in lower case and is expected in upper case.
        QTest::addRow("links, an encrypted export, an unknown path")
            << QStringList{"otpauth://totp/Example:alice?secret=jbakq3syrdoz7pza",
                           "otpauth://hotp/Counter:bob?secret=JBFHX9CSUMMI2IFV",
                           ORVANE_TEST_DATA "/import/2fas-encrypted.2fas", "/nonexistent/export.json"}
            << QByteArray(R"({"ok":true,"service":"Example","login":"alice","category":"Work","account":{"algorithm":)"
                          R"("SHA1","category":"Work","digits":6,"login":"alice","name":"Example","period":30,)"
                          R"("secret":"JBSWY3DPEHPK3PXP","type":"totp"}})"
                          "\n"
                          R"({"ok":false,"service":"Counter","login":"bob","category":"Work","error":"Counter-based )"
                          R"(HOTP is not supported. Use a TOTP authenticator setup."})"
                          "\n"
                          R"({"ok":false,"input":")" ORVANE_TEST_DATA R"(/import/2fas-encrypted.2fas","inputError":)"
                          R"("This 2FAS export is protected by a password. In 2FAS, open Settings, 2FAS Backup, )"
                          R"(choose Export to file, leave the password empty, and import the file it saves."})"
                          "\n"
                          R"({"ok":false,"input":"/nonexistent/export.json","inputError":"cannot be read"})"
                          "\n");
        // Two arguments give three lines: the last one belongs to no argument and reports, after
        // all input, the code still missing. Index 0 is called "Code 1" in the messages, and the
        // repeated link is echoed only up to its first 40 characters.
        QTest::addRow("an export code twice, its other code missing")
            << QStringList{firstOfTwo, firstOfTwo}
            << QByteArray(R"({"ok":true,"service":"Example","login":"alice","category":"Work","account":{"algorithm":)"
                          R"("SHA1","category":"Work","digits":6,"login":"alice","name":"Example","period":30,)"
                          R"("secret":"GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ","type":"totp"}})"
                          "\n"
                          R"({"ok":false,"input":")" +
                          firstOfTwo.left(40).toUtf8() +
                          R"(","inputError":"Code 1 of this export is already read; its accounts are listed once."})"
                          "\n"
                          R"({"ok":false,"input":"otpauth-migration","inputError":"Read 1 of 2 export codes. Still )"
                          R"(missing: code 2. Scan it to add its accounts."})"
                          "\n");
    }

    void printsALinePerAccount()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, output);
        QProcess check;
        check.start(QStringLiteral(IMPORTCHECK_BINARY), arguments);
        QVERIFY(check.waitForFinished(10000));
        // Refused inputs are reported in the output alone; the exit code stays 0 in both rows.
        QCOMPARE(check.exitCode(), 0);
        QCOMPARE(check.readAllStandardOutput(), output);
    }
};

QTEST_GUILESS_MAIN(TestImportCheck)
#include "tst_importcheck.moc"
