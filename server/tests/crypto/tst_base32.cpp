// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/base32.h"

#include <QTest>

using vaultserver::Base32;

namespace {

const QString pattern = "Use a valid Base32 setup key (letters A–Z and digits 2–7).";

} // namespace

class TestBase32 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void problem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("problem"); // empty: accepted
        // What the client sends is checked against the table both sides share (tst_accountinput); here, what
        // only a server meets: keys the client would have written in upper case without spaces.
        QTest::addRow("lower case") << "jbswy3dpehpk3pxp" << pattern;
        QTest::addRow("space") << "JBSW Y3DPEHPK3PXP" << pattern;
    }
    void problem()
    {
        QFETCH(QString, key);
        QFETCH(QString, problem);
        const auto found = Base32::problem(key.toStdString());
        QCOMPARE(found ? QString::fromStdString(*found) : QString(), problem);
    }

    void decode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("RFC 4648 foobar") << "MZXW6YTBOI======" << QByteArray("foobar");
        QTest::addRow("unpadded") << "MZXW6YTBOI" << QByteArray("foobar");
        QTest::addRow("RFC 6238 seed") << "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ" << QByteArray("12345678901234567890");
    }
    void decode()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(Base32::decode(key.toStdString())), bytes);
    }
};

QTEST_APPLESS_MAIN(TestBase32)
#include "tst_base32.moc"
