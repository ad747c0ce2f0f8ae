// SPDX-License-Identifier: GPL-3.0-or-later
#include "base32.h"

#include <QTest>

using vaultserver::Base32;

namespace {

// Table tests for the Base32 validator and decoder, each fed by its own data rows. These strings
// are compared word for word with what the validator returns, so rewording a message there means
// changing it here too.
const QString pattern = "Use a valid Base32 setup key (letters A–Z and digits 2–7).";
const QString length = "Use a valid Base32 setup key between 16 and 128 characters.";
const QString paddingBits = "The setup key has invalid Base32 padding bits. Check the full key.";
const QString padding = "The setup key has invalid Base32 padding.";

} // namespace

class TestBase32 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void problem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("problem"); // empty: accepted
        // Sixteen characters is the shortest key accepted and eight copies make 128, the longest,
        // so 15 and 129 sit just outside the limits.
        const QString sixteen = "JBSWY3DPEHPK3PXP";
        QTest::addRow("16 characters") << sixteen << "";
        QTest::addRow("128 characters") << sixteen.repeated(8) << "";
        QTest::addRow("15 characters") << sixteen.left(15) << length;
        QTest::addRow("129 characters") << sixteen.repeated(8) + "A" << length;
        // The length is within bounds here, but 1, 3 or 6 characters beyond full groups of eight
        // cannot end on a whole byte: 3 bytes need 5 characters and 4 bytes need 7, never 6.
        QTest::addRow("17 characters, remainder 1") << sixteen + "A" << length;
        QTest::addRow("19 characters, remainder 3") << sixteen + "AAA" << length;
        QTest::addRow("22 characters, remainder 6") << sixteen + "AAAAAA" << length;
        QTest::addRow("18 ending in A") << sixteen + "AA"
                                        << "";
        QTest::addRow("18 ending in E") << sixteen + "AE"
                                        << "";
        // 18 characters carry 90 bits: 11 bytes and 2 spare bits, which must be zero. A (00000)
        // and E (00100) pass; B (00001) and C (00010) do not.
        QTest::addRow("18 ending in B") << sixteen + "AB" << paddingBits;
        QTest::addRow("18 ending in C") << sixteen + "AC" << paddingBits;
        QTest::addRow("18 with six =") << sixteen + "AA======"
                                       << "";
        // Padding, when present, must complete the group of eight: 18 + 6 = 24 passes, 18 + 5 = 23
        // does not.
        QTest::addRow("18 with five =") << sixteen + "AA=====" << padding;
        QTest::addRow("18 with seven =") << sixteen + "AA=======" << pattern;
        QTest::addRow("16 with one =") << sixteen + "=" << padding;
        QTest::addRow("empty") << "" << pattern;
        QTest::addRow("padding only") << "========" << pattern;
        QTest::addRow("digit 0") << "JBSWY3DPEHPK3PX0" << pattern;
        QTest::addRow("digit 1") << "JBSWY3DPEHPK3PX1" << pattern;
        QTest::addRow("digit 8") << "JBSWY3DPEHPK3PX8" << pattern;
        QTest::addRow("underscore") << "JBSWY3DPEHPK3PX_" << pattern;
        QTest::addRow("= inside") << "JBSWY3DP=HPK3PXP" << pattern;
        QTest::addRow("lower case") << "jbswy3dpehpk3pxp" << pattern;
        QTest::addRow("space") << "JBSW Y3DPEHPK3PXP" << pattern;
    }
    void problem()
    {
        QFETCH(QString, key);
        QFETCH(QString, problem);
        const auto found = Base32::problem(key.toStdString());
        // No problem becomes a null QString, which compares equal to the empty expectation.
        QCOMPARE(found ? QString::fromStdString(*found) : QString(), problem);
    }

    void decode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("RFC 4648 foobar") << "MZXW6YTBOI======" << QByteArray("foobar");
        // Ten characters are too few for problem(), yet decode() takes them: it does not apply the
        // length rule itself.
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
