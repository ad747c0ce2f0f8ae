// SPDX-License-Identifier: GPL-3.0-or-later
#include "failuretext.h"
#include "identity/emulatororigin.h"

#include <QTest>

using identity::checkedEmulatorOrigin;

using testsupport::failureText;

// Two tables drive checkedEmulatorOrigin: settings it accepts, with the normalised origin they
// become, and settings it refuses, with the exact message. Both tests take the result as either a
// value or an error, so an accepted setting that fails prints its error text.
class TestEmulatorOrigin : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("origin");

        QTest::addRow("IPv4 loopback") << "http://127.0.0.1:9099"
                                       << "http://127.0.0.1:9099";
        // The lone slash is dropped, so both spellings give the same origin and a path can be
        // appended to it.
        QTest::addRow("trailing slash") << "http://127.0.0.1:9099/"
                                        << "http://127.0.0.1:9099";
        QTest::addRow("localhost") << "http://localhost:9099"
                                   << "http://localhost:9099";
        QTest::addRow("localhost in capitals") << "http://LocalHost:9099"
                                               << "http://localhost:9099";
        QTest::addRow("IPv6 loopback") << "http://[::1]:9099"
                                       << "http://[::1]:9099";
        // No port is filled in: the origin comes back without one.
        QTest::addRow("no port") << "http://localhost"
                                 << "http://localhost";
    }

    void accepted()
    {
        QFETCH(QString, setting);
        QFETCH(QString, origin);
        const auto checked = checkedEmulatorOrigin(setting);
        QVERIFY2(checked, failureText(checked).constData());
        QCOMPARE(*checked, origin);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("message");

        const QString local = QStringLiteral("The Firebase Auth emulator must use a local HTTP origin.");
        QTest::addRow("https") << "https://127.0.0.1:9099" << local;
        QTest::addRow("another loopback address") << "http://127.0.0.2:9099" << local;
        QTest::addRow("remote host") << "http://auth.example.com:9099" << local;
        // The host begins with "localhost", so a prefix comparison would let this remote name
        // through.
        QTest::addRow("localhost subdomain") << "http://localhost.example.com:9099" << local;
        QTest::addRow("path") << "http://127.0.0.1:9099/emulator" << local;
        QTest::addRow("query") << "http://127.0.0.1:9099/?project=demo" << local;
        // A question mark with nothing after it still makes a query, so testing the query's text
        // for emptiness would miss it.
        QTest::addRow("empty query") << "http://127.0.0.1:9099/?" << local;
        QTest::addRow("fragment") << "http://127.0.0.1:9099/#auth" << local;
        QTest::addRow("user name") << "http://admin@127.0.0.1:9099" << local;
        // The user name is empty here, so a check of the user name alone would not catch it.
        QTest::addRow("password") << "http://:secret@127.0.0.1:9099" << local;
        QTest::addRow("no scheme") << "127.0.0.1:9099"
                                   << QStringLiteral("\"127.0.0.1:9099\" cannot be parsed as a URL.");
        QTest::addRow("broken IPv6") << "http://[::1:9099"
                                     << QStringLiteral("\"http://[::1:9099\" cannot be parsed as a URL.");
    }

    void refused()
    {
        QFETCH(QString, setting);
        QFETCH(QString, message);
        const auto checked = checkedEmulatorOrigin(setting);
        QVERIFY(!checked);
        QCOMPARE(checked.error().message, message);
        // No server was asked, so the error carries no HTTP status.
        QCOMPARE(checked.error().status, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestEmulatorOrigin)
#include "tst_emulatororigin.moc"
