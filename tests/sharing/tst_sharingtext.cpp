// SPDX-License-Identifier: GPL-3.0-or-later
// What the sharing and credentials views show for a record, and what a grant and a save may send.

#include "sharing/sharingtext.h"

#include <QTest>

using api::VaultAccount;

namespace {

// Checks, without any window, the strings and yes-or-no answers that the sharing functions derive
// from an account record or from typed input. Most tests are tables: a _data function fills named
// columns, and the function of the same name fetches them for one row at a time and compares. A
// Shape is the short form of an account in such a row, and accountOf turns it into the record that
// the functions take. The tests share no state, so rows can be added or moved freely.
struct Shape
{
    // The rows fill these fields by position, so their order must not change. Shape{false, false,
    // false, 1, 3} is an owner with one request and three members, and Shape{true} is a member
    // with everything else left at its default.
    bool shared = false;
    bool canView = false;
    bool requested = false;
    int requests = 0;
    int members = 0;
    bool hasCredentials = false;
};

VaultAccount accountOf(const Shape &shape)
{
    VaultAccount account;
    account.id = QStringLiteral("a");
    account.shared = shape.shared;
    account.canViewCredentials = shape.canView;
    account.credentialsRequested = shape.requested;
    account.hasCredentials = shape.hasCredentials;
    for (int i = 0; i < shape.requests; ++i)
        account.credentialRequests.append(QStringLiteral("r%1@example.com").arg(i));
    for (int i = 0; i < shape.members; ++i)
        account.members.append(QStringLiteral("m%1@example.com").arg(i));
    return account;
}

} // namespace

// Lets a Shape travel through a test table as a column type. The macro specialises a Qt template,
// so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Shape)

class TestSharingText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountRows_data()
    {
        // Names and types here must match the QFETCH lines in accountRows exactly, or the fetch
        // fails when the test runs.
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("credentialsStatus");

        // The first condition that holds wins: a reader whose old request still shows reads as a reader.
        QTest::newRow("reader") << Shape{true, true, true} << "Tokens + credentials"
                                << "View access"
                                << "Shared with you · Read-only";
        // The same flags as the row above, except that viewing is not allowed; now the open
        // request decides both texts.
        QTest::newRow("member asked") << Shape{true, false, true} << "Request pending"
                                      << "View access"
                                      << "Awaiting owner approval";
        QTest::newRow("member") << Shape{true} << "Tokens only"
                                << "View access"
                                << "Tokens only · Request credentials";
        // Members' requests come before members; the words stay plural for one.
        QTest::newRow("owner, one request") << Shape{false, false, false, 1, 3} << "1 pending requests"
                                            << "Review requests"
                                            << "Add credentials";
        // No requests, so the member count is used, again with the plural word. The last value
        // marks credentials as stored, which changes the status but not the summary.
        QTest::newRow("owner, one member") << Shape{false, false, false, 0, 1, true} << "1 people"
                                           << "Manage access"
                                           << "Credentials saved";
        QTest::newRow("owner alone") << Shape{} << "Only you"
                                     << "Manage access"
                                     << "Add credentials";
        // Fields that speak of a member's view mean nothing on the owner's own account.
        QTest::newRow("owner, member flags ignored") << Shape{false, true, true} << "Only you"
                                                     << "Manage access"
                                                     << "Add credentials";
    }

    void accountRows()
    {
        QFETCH(Shape, shape);
        QFETCH(QString, summary);
        QFETCH(QString, button);
        QFETCH(QString, credentialsStatus);
        // One record feeds both functions, so a row also checks that the access summary and the
        // credentials status agree about the same account.
        const VaultAccount account = accountOf(shape);
        const sharing::AccessSummary row = sharing::accessSummary(account);
        QCOMPARE(row.summary, summary);
        QCOMPARE(row.button, button);
        QCOMPARE(sharing::credentialsStatus(account), credentialsStatus);
    }

    void pendingHeadline()
    {
        // With nothing pending there is no headline: the result is empty and not a sentence about
        // zero requests.
        QCOMPARE(sharing::pendingRequestsHeadline(0), QString());
        QCOMPARE(sharing::pendingRequestsHeadline(1), QStringLiteral("1 pending credential request"));
        QCOMPARE(sharing::pendingRequestsHeadline(2), QStringLiteral("2 pending credential requests"));
    }

    void people_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");

        // The name is the part before the @ with dots and underscores turned into spaces. The
        // initials are the first two characters of the address in capitals, not the first letters
        // of the words: AN, not AL.
        QTest::newRow("dots and underscores") << "ann.lee_work@example.com"
                                              << "ann lee work"
                                              << "AN";
        // Here the part before the first @ is a single character, so the second initial is the @
        // itself. This shows that the initials are taken from the whole address and not from the
        // name.
        QTest::newRow("cut at the first @") << "x@y@example.com"
                                            << "x"
                                            << "X@";
        QTest::newRow("case kept in the name") << "Bo@example.com"
                                               << "Bo"
                                               << "BO";
    }

    void people()
    {
        QFETCH(QString, email);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(sharing::personName(email), name);
        QCOMPARE(sharing::personInitials(email), initials);
    }

    void sharedAccountsLine()
    {
        QCOMPARE(sharing::sharedAccountsLine(1), QStringLiteral("1 shared account"));
        // Zero takes the plural; one is the only count tested here that gets the singular.
        QCOMPARE(sharing::sharedAccountsLine(0), QStringLiteral("0 shared accounts"));
        QCOMPARE(sharing::sharedAccountsLine(2), QStringLiteral("2 shared accounts"));
    }

    void grantAddresses_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("ownAddress");

        QTest::newRow("capitals and a trailing space") << ""
                                                       << "Bo.Smith@Example.com "
                                                       << "bo.smith@example.com" << false;
        // Spaces and the tab are cut from both ends and capitals lowered before the comparison, so
        // the owner is recognised however the address was typed.
        QTest::newRow("owner in other case, spaced") << "ann@example.com"
                                                     << "  ANN@example.COM\t"
                                                     << "ann@example.com" << true;
        // The owner's address on the record needs its case ignored as well; lowering the typed
        // text alone would miss this match.
        QTest::newRow("owner listed in capitals") << "Ann@Example.com"
                                                  << "ann@example.com"
                                                  << "ann@example.com" << true;
        // An empty owner must not match a typed address, so a record without one does not block
        // the grant.
        QTest::newRow("no owner on the record") << ""
                                                << "ann@example.com"
                                                << "ann@example.com" << false;
    }

    void grantAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(bool, ownAddress);
        QFETCH(QString, owner);
        VaultAccount account;
        account.owner = owner;
        QCOMPARE(sharing::grantAddress(typed), sent);
        // Gets the raw text and not the result of grantAddress, so the function has to cope with
        // spaces and capitals by itself.
        QCOMPARE(sharing::isOwnerAddress(account, typed), ownAddress);
    }

    void credentialsSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("matches");

        QTest::newRow("empty") << "" << true;
        QTest::newRow("name, other case") << "git" << true;
        QTest::newRow("across the space") << "hub octo" << true;
        QTest::newRow("login") << "OCTO@" << true;
        // The leading space is part of the search, and nothing in the joined text has a space
        // before "git".
        QTest::newRow("not trimmed") << " git" << false;
        QTest::newRow("elsewhere") << "gitlab" << false;
    }

    void credentialsSearch()
    {
        QFETCH(QString, search);
        QFETCH(bool, matches);
        VaultAccount account;
        account.name = QStringLiteral("GitHub");
        account.login = QStringLiteral("octo@example.com");
        QCOMPARE(sharing::matchesCredentialsSearch(account, search), matches);
    }

    void somethingToSave_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("worthSaving");

        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << false;
        // Spaces, tabs and line breaks alone do not count as content in the username or the notes.
        QTest::newRow("spaces in username and notes") << "   "
                                                      << ""
                                                      << " \n\t " << false;
        // A password is not trimmed, since a space can be a real part of it. One space is
        // therefore worth saving, unlike in the other two fields.
        QTest::newRow("a password of one space") << ""
                                                 << " "
                                                 << "" << true;
        QTest::newRow("username") << " ann "
                                  << ""
                                  << "" << true;
        QTest::newRow("notes") << ""
                               << ""
                               << "PIN in the safe" << true;
    }

    void somethingToSave()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, notes);
        QFETCH(bool, worthSaving);
        // The values go in by position: username, password, notes. Swapping the first two would
        // turn the rule for spaces around.
        const api::StoredCredentials form{username, password, notes};
        QCOMPARE(sharing::hasSomethingToSave(form), worthSaving);
    }
};

// These tests handle strings and plain records, so an application object without a GUI is enough
// and no display is needed.
QTEST_GUILESS_MAIN(TestSharingText)
#include "tst_sharingtext.moc"
