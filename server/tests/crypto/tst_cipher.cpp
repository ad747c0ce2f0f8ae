// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/cipher.h"

#include <QTest>

using vaultserver::Cipher;

namespace {

// Checks that Cipher gives back what it sealed and refuses everything else: changed bytes, another
// context, another key or a shortened value. keyOf builds keys of the required size from one
// repeated character, so different characters give different keys. Refusal is expected as an empty
// optional from open, not as an exception.
std::string keyOf(char fill)
{
    return std::string(Cipher::keySize, fill);
}

} // namespace

class TestCipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWhatItSealed()
    {
        const Cipher cipher(keyOf('k'));
        for (const std::string &plaintext : {std::string(), std::string("JBSWY3DPEHPK3PXP"), std::string(4000, 'n')}) {
            const auto opened = cipher.open(cipher.seal(plaintext, "accounts.secret:a1"), "accounts.secret:a1");
            QVERIFY(opened.has_value());
            QCOMPARE(*opened, plaintext);
        }
    }

    void freshNonceEachTime()
    {
        const Cipher cipher(keyOf('k'));
        // Key, text and context are the same in both calls, so only a fresh nonce can make the
        // results differ.
        QVERIFY(cipher.seal("same", "ctx") != cipher.seal("same", "ctx"));
    }

    // A flipped bit anywhere (version, nonce, ciphertext, tag) must be refused, never decrypted to garbage.
    void refusesTampering_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addRow("version") << 0;
        QTest::addRow("nonce") << 5;
        QTest::addRow("ciphertext") << 14;
        // The sealed length depends on the plaintext, so -1 stands for the last byte, worked out
        // once the value exists.
        QTest::addRow("tag") << -1;
    }
    void refusesTampering()
    {
        QFETCH(int, offset);
        const Cipher cipher(keyOf('k'));
        std::string sealed = cipher.seal("JBSWY3DPEHPK3PXP", "ctx");
        const std::size_t at = offset < 0 ? sealed.size() - 1 : static_cast<std::size_t>(offset);
        // Flipping the lowest bit always changes the byte, whatever it held.
        sealed[at] = static_cast<char>(sealed[at] ^ 0x01);
        QVERIFY(!cipher.open(sealed, "ctx").has_value());
    }

    void refusesOtherContextKeyOrLength()
    {
        const Cipher cipher(keyOf('k'));
        const std::string sealed = cipher.seal("secret", "accounts.secret:a1");
        // Same key, but the context names another account: a sealed secret copied from a1 to a2
        // must not open there.
        QVERIFY(!cipher.open(sealed, "accounts.secret:a2").has_value());
        QVERIFY(!Cipher(keyOf('x')).open(sealed, "accounts.secret:a1").has_value());
        QVERIFY(!cipher.open(sealed.substr(0, 20), "accounts.secret:a1").has_value());
        QVERIFY(!cipher.open("", "accounts.secret:a1").has_value());
    }
};

QTEST_APPLESS_MAIN(TestCipher)
#include "tst_cipher.moc"
