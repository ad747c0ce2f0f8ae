// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/totp.h"

#include <QTest>

using vaultserver::Totp;

// Checks Totp::at against published vectors and at the edge of a period. Both tests pass the key
// as raw bytes, not as Base32, and the time in milliseconds, and look at the code together with
// the moment it expires. That moment is the start of the next thirty-second period.
class TestTotp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // RFC 6238 Appendix B, SHA-1 rows. The vault shows six digits, the last six of the RFC's eight
    // (both are the same truncated value modulo a power of ten).
    void rfc6238Vectors_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("expiresAt");
        // 59 s lies in the period from 30 to 60 s, so the code expires at 60,000 ms.
        QTest::addRow("59") << qint64(59) << "287082" << qint64(60'000);
        QTest::addRow("1111111109") << qint64(1111111109) << "081804" << qint64(1111111110'000);
        QTest::addRow("1111111111") << qint64(1111111111) << "050471" << qint64(1111111140'000);
        // This time is an exact multiple of 30, so the code has its full thirty seconds left.
        QTest::addRow("1234567890") << qint64(1234567890) << "005924" << qint64(1234567920'000);
        QTest::addRow("2000000000") << qint64(2000000000) << "279037" << qint64(2000000010'000);
        QTest::addRow("20000000000") << qint64(20000000000) << "353130" << qint64(20000000010'000);
    }
    void rfc6238Vectors()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, code);
        QFETCH(qint64, expiresAt);
        const auto result = Totp::at("12345678901234567890", seconds * 1000);
        QCOMPARE(QString::fromStdString(result.code), code);
        QCOMPARE(result.expiresAt, expiresAt);
    }

    void periodBoundary()
    {
        const std::string key = "12345678901234567890";
        // The last millisecond of one period and the first of the next: a code no longer holds at
        // its own expiresAt.
        const auto last = Totp::at(key, 59'999);
        const auto next = Totp::at(key, 60'000);
        QCOMPARE(last.expiresAt, qint64(60'000));
        QCOMPARE(next.expiresAt, qint64(90'000));
        QCOMPARE(QString::fromStdString(last.code), "287082");
        QVERIFY(last.code != next.code);
    }
};

QTEST_APPLESS_MAIN(TestTotp)
#include "tst_totp.moc"
