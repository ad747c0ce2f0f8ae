// SPDX-License-Identifier: GPL-3.0-or-later
// Reading exports of other authenticators: a text file of otpauth links, plain Aegis and 2FAS files, Google
// Authenticator's export codes and their batches, and the rule that recognises an account already in the vault.

#include "migrationcodes.h"
#include "totp.h"
#include "vault/add/exportfile.h"
#include "vault/add/migrationbatch.h"
#include "vault/add/vaultmatch.h"

#include <QFile>
#include <QTest>

using namespace testsupport;
using vault::ExportFile;
using vault::ImportEntries;
using vault::MigrationBatch;
using vault::MigrationPart;

namespace {

// The expected keys are in normalised form, upper case and without spaces, so a row whose file
// holds a lower-case key still expects one of these. `key32` is also the Base32 text of the twenty
// bytes from `keyBytes()`, which lets the migration rows, built from raw bytes, be compared with
// the same constant. `key32b` has the same length but other contents, for the rows that need a
// second key.
const QString key16 = QStringLiteral("JBSWY3DPEHPK3PXP");
const QString key32 = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
const QString key32b = QStringLiteral("KRSXG5CTMVRXEZLUKRSXG5CTMVRXEZLU");

namespace message {
// Refusals are compared word for word with these copies, so a changed wording in the application
// has to be changed here too. Distinct texts also tell the causes apart: a row fails if an entry
// is refused for a reason other than the expected one.
const QString notASetupCode =
    QStringLiteral("This is not a valid authenticator QR code. Scan an otpauth setup QR or enter its key manually.");
const QString hotp = QStringLiteral("Counter-based HOTP is not supported. Use a TOTP authenticator setup.");
const QString codeSettings = QStringLiteral(
    "This setup uses unsupported code settings. Orvane supports SHA-1, 6-digit codes that refresh every 30 seconds.");
const QString badKey = QStringLiteral("Use a valid Base32 setup key (letters A–Z and digits 2–7).");
const QString name = QStringLiteral("Enter the service or platform name (up to 60 characters).");
const QString login = QStringLiteral("Enter a username, email, or account label (up to 255 characters).");
const QString unknownFile = QStringLiteral("This file is not an export Orvane can read. Choose a text file of "
                                           "otpauth:// links, or a plain Aegis or 2FAS export.");
const QString emptyFile = QStringLiteral("This file holds no authenticator accounts.");
const QString unreadableCode = QStringLiteral(
    "This Google Authenticator export code could not be read. Export the accounts again and scan the new code.");
} // namespace message

// Reads a whole file from the import test data. `ORVANE_TEST_DATA` has to be a string literal set
// by the build, because it is joined to the path at compile time. A file that can't be opened ends
// the whole run through `qFatal`; returning empty bytes instead could look like a refused export
// and hide the real cause.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(ORVANE_TEST_DATA "/import/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// One row of what an export should give: shown names, then the normalised key or the refusal.
void addEntryRow(const char *tag, const QString &file, int index, const QString &service, const QString &login,
                 const QString &secret, const QString &refusal = {})
{
    // The tag goes through "%s" because `addRow` takes a printf-style format; a percent sign in a
    // tag would otherwise be read as a placeholder. The values must be streamed in the order in
    // which `entryColumns` declares the columns.
    QTest::addRow("%s", tag) << file << index << service << login << secret << refusal;
}

// Checks one entry in two layers. The shown service and login are compared even for a refused
// entry, since an import list has to name what it can't take. After that an empty `refusal`
// demands a usable setup, and a non-empty one demands an error with exactly that text, in which
// case `secret` is not looked at. A failed check returns from this helper only, not from the
// calling test, so callers keep it as their last statement.
void compareEntry(const vault::ImportEntry &entry, const QString &service, const QString &login, const QString &secret,
                  const QString &refusal)
{
    QCOMPARE(entry.service, service);
    QCOMPARE(entry.login, login);
    if (refusal.isEmpty()) {
        // `error()` is asked for only when there is no setup, so the message for a failed check
        // never touches the error of a successful result.
        QVERIFY2(entry.setup, qPrintable(entry.setup ? QString() : entry.setup.error().message));
        QCOMPARE(entry.setup->name, service);
        QCOMPARE(entry.setup->login, login);
        QCOMPARE(entry.setup->secret, secret);
        // The rows carry no category column: an accepted entry is expected under "Work" whichever
        // reader produced it.
        QCOMPARE(entry.setup->category, QStringLiteral("Work"));
    } else {
        QVERIFY(!entry.setup);
        QCOMPARE(entry.setup.error().message, refusal);
    }
}

// Declares the columns shared by the three file formats. Since names and types are the same for
// each, one test body can fetch the rows of all three.
void entryColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("refusal");
}

// Builds an account as the vault would send it: with a current code, not with its key. The code is
// worked out from `key` and `expiresAt`, so both have to fit for a match. An empty `key` leaves
// the code unset. The id is the same for each account made here and therefore can't tell two of
// them apart.
api::VaultAccount vaultAccount(const QString &name, const QString &login, const QString &key, qint64 expiresAt)
{
    api::VaultAccount account;
    account.id = QStringLiteral("a1");
    account.name = name;
    account.login = login;
    account.expiresAt = expiresAt;
    account.code = key.isEmpty() ? std::nullopt : std::optional<QString>(expectedCode(key, expiresAt));
    return account;
}

} // namespace

// Exercises the readers on two levels of failure. A file or code that can't be read at all gives
// an error and no entries, while one bad account inside a readable export becomes an entry that
// carries its own refusal beside its good neighbours. Qt Test pairs each slot with the slot of the
// same name ending in `_data` and runs it once per row. The tests keep no state in the class, so
// their order doesn't matter.
class TestAccountImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesGiveEveryEntry_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addRow("uri list, comments and blank lines skipped") << "uris.txt" << 11;
        QTest::addRow("aegis") << "aegis-plain.json" << 12;
        QTest::addRow("2fas") << "2fas-plain.2fas" << 10;
    }

    // The counts include refused entries. In uris.txt, for example, three accounts are accepted
    // and eight refused, and all eleven must be listed; a reader that silently dropped bad ones
    // would return 3.
    void filesGiveEveryEntry()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        const auto entries = ExportFile::read(fixture(file));
        QVERIFY2(entries, qPrintable(entries ? QString() : entries.error().message));
        QCOMPARE(entries->size(), count);
    }

    void uriListEntries_data()
    {
        entryColumns();
        const QString f = QStringLiteral("uris.txt");
        addEntryRow("plain", f, 0, "GitHub", "octo@example.com", key16);
        addEntryRow("unicode, lower-case key, CRLF", f, 1, "Zürich Bank", "jörg", key32);
        addEntryRow("markup in the label stays text", f, 2, "<b>Evil</b>", "me", key32b);
        addEntryRow("SHA256", f, 3, "Strong", "alg", {}, message::codeSettings);
        addEntryRow("8 digits", f, 4, "Long", "digits", {}, message::codeSettings);
        addEntryRow("60 seconds", f, 5, "Slow", "period", {}, message::codeSettings);
        addEntryRow("HOTP", f, 6, "Counter", "hotp", {}, message::hotp);
        addEntryRow("bad key", f, 7, "BadKey", "key", {}, message::badKey);
        // 61 and 256 are each one past the limits of 60 and 255. The expected names are at full
        // length, so the entry must show the overlong text uncut even though it is refused.
        addEntryRow("name over 60", f, 8, QString(61, u'N'), "name", {}, message::notASetupCode);
        addEntryRow("login over 255", f, 9, "LongLogin", QString(256, u'l'), {}, message::notASetupCode);
        // An empty service gets its own refusal, asking for a name, and the login must still be
        // read.
        addEntryRow("no service", f, 10, "", "NoService", {}, message::name);
    }

    void uriListEntries()
    {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(QString, service);
        QFETCH(QString, login);
        QFETCH(QString, secret);
        QFETCH(QString, refusal);
        const auto entries = ExportFile::read(fixture(file));
        // The index is checked first because `at()` beyond the end would stop the program instead
        // of failing this row.
        QVERIFY(entries && index < entries->size());
        compareEntry(entries->at(index), service, login, secret, refusal);
    }

    void aegisEntries_data()
    {
        entryColumns();
        const QString f = QStringLiteral("aegis-plain.json");
        addEntryRow("plain", f, 0, "GitHub", "octo@example.com", key16);
        addEntryRow("unicode", f, 1, "Zürich Bank", "jörg", key32);
        addEntryRow("markup stays text", f, 2, "<b>Evil</b>", "me", key32b);
        addEntryRow("SHA256", f, 3, "Strong", "alg", {}, message::codeSettings);
        addEntryRow("8 digits", f, 4, "Long", "digits", {}, message::codeSettings);
        addEntryRow("60 seconds", f, 5, "Slow", "period", {}, message::codeSettings);
        addEntryRow("HOTP", f, 6, "Counter", "hotp", {}, message::hotp);
        addEntryRow("Steam", f, 7, "Steam", "steam", {}, message::notASetupCode);
        addEntryRow("bad key", f, 8, "BadKey", "key", {}, message::badKey);
        addEntryRow("name over 60", f, 9, QString(61, u'N'), "name", {}, message::notASetupCode);
        addEntryRow("login over 255", f, 10, "LongLogin", QString(256, u'l'), {}, message::notASetupCode);
        // The login is a field of its own here, yet its colon makes the part before it count as a
        // service name. "colon" is not "Colons", so the entry is refused for disagreeing names,
        // and the login is still shown whole.
        addEntryRow("colon in the login", f, 11, "Colons", "colon:login", {},
                    QStringLiteral("The QR service names disagree. Use the original setup QR or enter the details "
                                   "manually."));
    }

    // `QFETCH` reads from the row being run, by column name, so the body of another test works
    // unchanged on this slot's own rows.
    void aegisEntries() { uriListEntries(); }

    void twoFasEntries_data()
    {
        entryColumns();
        const QString f = QStringLiteral("2fas-plain.2fas");
        addEntryRow("plain", f, 0, "GitHub", "octo@example.com", key16);
        addEntryRow("service name when the issuer is empty", f, 1, "Zürich Bank", "jörg", key32);
        addEntryRow("markup stays text", f, 2, "<b>Evil</b>", "me", key32b);
        addEntryRow("SHA256", f, 3, "Strong", "alg", {}, message::codeSettings);
        addEntryRow("8 digits", f, 4, "Long", "digits", {}, message::codeSettings);
        addEntryRow("60 seconds", f, 5, "Slow", "period", {}, message::codeSettings);
        addEntryRow("HOTP", f, 6, "Counter", "hotp", {}, message::hotp);
        addEntryRow("bad key", f, 7, "BadKey", "key", {}, message::badKey);
        addEntryRow("name over 60", f, 8, QString(61, u'N'), "name", {}, message::notASetupCode);
        addEntryRow("login over 255", f, 9, "LongLogin", QString(256, u'l'), {}, message::notASetupCode);
    }

    void twoFasEntries() { uriListEntries(); }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("encrypted aegis") << fixture("aegis-encrypted.json")
                                         << "This Aegis export is encrypted. In Aegis, open Settings, Import & "
                                            "Export, choose Export, turn off “Encrypt the vault”, and import the "
                                            "file it saves.";
        QTest::addRow("encrypted 2fas") << fixture("2fas-encrypted.2fas")
                                        << "This 2FAS export is protected by a password. In 2FAS, open Settings, "
                                           "2FAS Backup, choose Export to file, leave the password empty, and "
                                           "import the file it saves.";
        QTest::addRow("other JSON") << QByteArray(R"({"accounts": []})") << message::unknownFile;
        QTest::addRow("broken JSON") << QByteArray(R"({"db": )") << message::unknownFile;
        // The length is given because the bytes contain zeros: 8 bytes of PNG signature and 3
        // zeros make 11, and a plain C string would end after the first 8.
        QTest::addRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << message::unknownFile;
        QTest::addRow("prose") << QByteArray("Dear team,\nhere are the accounts.\n") << message::unknownFile;
        // Comments and blank lines are valid content of a link list, so this is a readable file
        // without accounts, not an unknown one. Prose in the row above is not skipped in that way.
        QTest::addRow("only comments") << QByteArray("# nothing\n\n") << message::emptyFile;
        QTest::addRow("empty aegis") << QByteArray(R"({"header":{"slots":null},"db":{"entries":[]}})")
                                     << message::emptyFile;
        // One byte over the limit. The filling is "#" so that, without the size check, the content
        // would be a single comment line and give the refusal for an empty file; the expected text
        // shows that size is judged first.
        QTest::addRow("too large") << QByteArray(ExportFile::maxSize + 1, '#')
                                   << "This file is too large to be an authenticator export.";
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        const auto entries = ExportFile::read(content);
        QVERIFY(!entries);
        QCOMPARE(entries.error().message, refusal);
    }

    void migrationEntries_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("refusal");

        // Written byte by byte, apart from the test's own writer: a batch id of -1 as its ten-byte varint.
        QTest::addRow("fixed bytes") << "otpauth-migration://offline?data=CjUKCkhlbGxvId6tvu8SGEFDTUUgQ286am9obkBl"
                                        "eGFtcGxlLmNvbRoHQUNNRSBDbyABKAEwAhABGAEgACj%2F%2F%2F%2F%2F%2F%2F%2F%2F%2FwE%3D"
                                     << 0 << "ACME Co"
                                     << "john@example.com" << key16 << "";

        const QByteArray raw = keyBytes();
        const QString uri = migrationUri({
            {raw, "GitHub:octo@example.com", "GitHub"},
            {raw, "jörg", "Zürich Bank"},
            {raw, "<img src=x>:me", ""},
            {raw, "alg", "Strong", 2},
            {raw, "digits", "Long", 1, 2},
            {raw, "hotp", "Counter", 1, 1, 1},
            {QByteArray("\x01\x02", 2), "short", "Short"},
            {raw, "Other:login", "Issuer"},
        });
        QTest::addRow("label with issuer") << uri << 0 << "GitHub"
                                           << "octo@example.com" << key32 << "";
        QTest::addRow("unicode") << uri << 1 << "Zürich Bank"
                                 << "jörg" << key32 << "";
        QTest::addRow("markup label") << uri << 2 << "<img src=x>"
                                      << "me" << key32 << "";
        QTest::addRow("SHA256") << uri << 3 << "Strong"
                                << "alg"
                                << "" << message::codeSettings;
        QTest::addRow("8 digits") << uri << 4 << "Long"
                                  << "digits"
                                  << "" << message::codeSettings;
        QTest::addRow("HOTP") << uri << 5 << "Counter"
                              << "hotp"
                              << "" << message::hotp;
        // Two raw bytes are 16 bits, which make 4 Base32 characters, well under the minimum of 16.
        QTest::addRow("key too short") << uri << 6 << "Short"
                                       << "short"
                                       << ""
                                       << QStringLiteral("Use a valid Base32 setup key between 16 and 128 characters.");
        // The label's prefix "Other" contradicts the issuer "Issuer". The issuer is shown as the
        // service and the label stays unsplit as the login, so the user can see both names.
        QTest::addRow("names disagree")
            << uri << 7 << "Issuer"
            << "Other:login"
            << ""
            << QStringLiteral(
                   "The QR service names disagree. Use the original setup QR or enter the details manually.");
    }

    void migrationEntries()
    {
        QFETCH(QString, uri);
        QFETCH(int, index);
        QFETCH(QString, service);
        QFETCH(QString, login);
        QFETCH(QString, secret);
        QFETCH(QString, refusal);
        QVERIFY(MigrationPart::isMigrationUri(uri));
        const auto part = MigrationPart::parse(uri);
        QVERIFY2(part, qPrintable(part ? QString() : part.error().message));
        QVERIFY(index < part->entries.size());
        compareEntry(part->entries.at(index), service, login, secret, refusal);
    }

    void unreadableMigrationCodes_data()
    {
        QTest::addColumn<QString>("uri");
        // A well-formed payload with one account, in an export of size 1, at index 0, with id 3.
        // The rows that reuse it spoil one thing each, so the refusal can only come from that
        // change.
        const QByteArray payload = migrationPayload({{keyBytes(), "a", "B"}}, 1, 0, 3);
        QTest::addRow("not base64") << "otpauth-migration://offline?data=%%%";
        QTest::addRow("no data") << "otpauth-migration://offline?other=1";
        // Both `data` values are the same valid payload; the repetition alone has to be refused.
        QTest::addRow("data twice") << migrationUri(payload) + "&data=" + QString::fromLatin1(payload.toBase64());
        QTest::addRow("other host") << "otpauth-migration://online?data=" + QString::fromLatin1(payload.toBase64());
        QTest::addRow("truncated") << migrationUri(payload.left(payload.size() - 12));
        // The second byte announces 127 bytes of content, but only two follow. The reader must
        // refuse this and not read past the end.
        QTest::addRow("length past the end") << migrationUri(QByteArray("\x0a\x7f\x0a\x01", 4));
        // In the protobuf wire format the field number is the tag shifted right by three bits, so
        // a zero tag byte means field 0, which the format forbids.
        QTest::addRow("field number 0") << migrationUri(QByteArray("\x00\x01", 2));
        // Indexes start at 0, so an export of two codes has 0 and 1, and 2 is the first one
        // outside it.
        QTest::addRow("index beyond size") << migrationUri(migrationPayload({}, 2, 2, 3));
        QTest::addRow("size 0") << migrationUri(migrationPayload({}, 0, 0, 3));
    }

    void unreadableMigrationCodes()
    {
        QFETCH(QString, uri);
        const auto part = MigrationPart::parse(uri);
        QVERIFY(!part);
        QCOMPARE(part.error().message, message::unreadableCode);
    }

    void batchesGatherOutOfOrderAndOnce()
    {
        const QByteArray raw = keyBytes();
        // Makes one code of a three-code export, holding a single account named after its index,
        // so the order of arrival can be read from the logins. `id` tells exports apart. The
        // result is dereferenced unchecked, so the arguments must give a valid code.
        const auto part = [&](int index, int id = 9) {
            return *MigrationPart::parse(
                migrationUri({{raw, QStringLiteral("login%1").arg(index), "S"}}, 3, index, id));
        };
        MigrationBatch batch;
        QCOMPARE(batch.accept(part(2)), MigrationBatch::Outcome::Added);
        // Codes are indexed from 0 but numbered from 1 for the user: with index 2 read, indexes 0
        // and 1 are missing and appear as codes 1 and 2.
        QCOMPARE(batch.missing(), QList<int>({1, 2}));
        QCOMPARE(
            batch.progress(),
            QStringLiteral("Read 1 of 3 export codes. Still missing: codes 1 and 2. Scan them to add their accounts."));
        QCOMPARE(batch.accept(part(2)), MigrationBatch::Outcome::Repeated);
        // Index 0 is still missing here, but id 10 is not the batch's 9, so the code must not fill
        // the gap. The single entry checked next proves that neither the repeated code nor the
        // foreign one added accounts.
        QCOMPARE(batch.accept(part(0, 10)), MigrationBatch::Outcome::OtherExport);
        QCOMPARE(batch.entries().size(), 1);
        QCOMPARE(batch.accept(part(0)), MigrationBatch::Outcome::Added);
        QCOMPARE(batch.progress(),
                 QStringLiteral("Read 2 of 3 export codes. Still missing: code 2. Scan it to add its accounts."));
        QVERIFY(!batch.isComplete());
        QCOMPARE(batch.accept(part(1)), MigrationBatch::Outcome::Added);
        QVERIFY(batch.isComplete());
        QCOMPARE(batch.progress(), QStringLiteral("All 3 codes of the Google Authenticator export are read."));
        QStringList logins;
        for (const auto &entry : batch.entries())
            logins.append(entry.login);
        // Entries stay in the order in which the codes were scanned; they are not sorted by index.
        QCOMPARE(logins, QStringList({"login2", "login0", "login1"}));
    }

    void recognisesAnAccountOfTheVault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("vaultKey");
        QTest::addColumn<bool>("match");
        QTest::addRow("same") << "GitHub"
                              << "octo@example.com" << key32 << true;
        QTest::addRow("letter case of service and login") << "github"
                                                          << "OCTO@example.com" << key32 << true;
        QTest::addRow("another login") << "GitHub"
                                       << "octo2@example.com" << key32 << false;
        QTest::addRow("another service") << "GitLab"
                                         << "octo@example.com" << key32 << false;
        QTest::addRow("another key") << "GitHub"
                                     << "octo@example.com" << key32b << false;
        // Without a code there is nothing to compare the key with, so equal names alone must not
        // count as a match.
        QTest::addRow("vault sent no code") << "GitHub"
                                            << "octo@example.com"
                                            << "" << false;
    }

    void recognisesAnAccountOfTheVault()
    {
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, vaultKey);
        QFETCH(bool, match);
        api::NewAccount candidate{"GitHub", "octo@example.com", key32, "Work"};
        // The first account never matches, so a match must be found beyond the start of the list.
        // The two expiries lie 30,000 ms apart, one code period, so each account's code has to be
        // compared at its own expiry and not at a shared moment.
        const QList<api::VaultAccount> vault{vaultAccount("Other", "x", key16, 1'767'225'630'000),
                                             vaultAccount(name, login, vaultKey, 1'767'225'660'000)};
        QCOMPARE(vault::VaultMatch::isInVault(candidate, vault), match);
    }

private:
    // Nineteen digits and `\x30`, which is the character 0, make the 20 bytes; 160 bits give the
    // 32 characters of `key32`. It is not under `Q_SLOTS`, so Qt Test doesn't run it as a test.
    static QByteArray keyBytes() { return QByteArray("1234567890123456789\x30", 20); }
};

// Runs on a `QCoreApplication`, so no display is needed. The moc include has to stay, because a
// class with `Q_OBJECT` defined in a .cpp file gets its generated code from there.
QTEST_GUILESS_MAIN(TestAccountImport)
#include "tst_accountimport.moc"
