// SPDX-License-Identifier: GPL-3.0-or-later
// The Accounts page's and the dashboard's pure rules: the countdown, the visible accounts, the code text, the
// greeting, the vault's figures and the service marks.

#include "vault/rules/accountfilter.h"
#include "vault/rules/codecycle.h"
#include "vault/rules/codedisplay.h"
#include "vault/rules/greeting.h"
#include "vault/rules/servicelogo.h"
#include "vault/rules/vaultfigures.h"

#include <QTest>

using api::VaultAccount;
using vault::AccountFilter;

// Passes hand-made accounts, fixed times and plain strings to free functions and compares what
// they return. The tests read no clock: the current time or hour is an argument, so each boundary
// can be hit exactly. Rows from a _data slot feed the slot of the same name, and the types
// declared here are registered so that they can travel in those rows. The filter and figure tests
// share the four accounts of vaultOfFour, whose order and contents their expected results rely on.
Q_DECLARE_METATYPE(AccountFilter)
Q_DECLARE_METATYPE(vault::ServiceLogo)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Second 0 of a minute.
constexpr qint64 minuteStart = 1'700'000'040'000;

// With the defaults this is the person's own account that nobody else has. `members` lists whom an
// own account is shared with, while `shared` marks an account that somebody else shared with the
// person.
VaultAccount account(const QString &id, const QString &name, const QString &login, const QString &category,
                     const QStringList &members = {}, bool shared = false)
{
    VaultAccount entry;
    entry.id = id;
    entry.name = name;
    entry.login = login;
    entry.category = category;
    entry.members = members;
    entry.shared = shared;
    return entry;
}

// `code` may be absent or present but empty, which are separate cases in codeText_data.
// `expiresAt` is an absolute time in milliseconds, not a duration.
VaultAccount withCode(std::optional<QString> code, qint64 expiresAt)
{
    VaultAccount entry =
        account(QStringLiteral("a"), QStringLiteral("Google"), QStringLiteral("ann"), QStringLiteral("Work"));
    entry.code = std::move(code);
    entry.expiresAt = expiresAt;
    return entry;
}

// Keeps the order of the list, so comparing ids also checks that filtering leaves the accounts in
// vault order.
QStringList ids(const QList<VaultAccount> &accounts)
{
    QStringList result;
    for (const VaultAccount &entry : accounts)
        result.append(entry.id);
    return result;
}

// The entries are chosen to overlap: "ann" is in the logins of g and n, h has a member, and f is
// shared with the person. Changing or reordering them alters the expected lists below, and
// vaultFigures also reaches them by index.
const QList<VaultAccount> vaultOfFour{
    account(QStringLiteral("g"), QStringLiteral("Google"), QStringLiteral("ann@example.com"), QStringLiteral("Work")),
    account(QStringLiteral("h"), QStringLiteral("GitHub"), QStringLiteral("octo"), QStringLiteral("Work"),
            {QStringLiteral("bo@example.com")}),
    account(QStringLiteral("n"), QStringLiteral("Notion"), QStringLiteral("ann.home"), QStringLiteral("Personal")),
    account(QStringLiteral("f"), QStringLiteral("figma"), QStringLiteral("team"), QStringLiteral("Personal"), {}, true),
};

} // namespace

class TestVaultRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondsRemaining_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<int>("expected");
        // The countdown runs from 30 down to 1 and starts again without showing 0.
        QTest::addRow("second 0") << minuteStart << 30;
        // Part of a second does not count yet: 999 ms is still second 0, so 30 remain.
        QTest::addRow("just before second 1") << minuteStart + 999 << 30;
        QTest::addRow("second 10") << minuteStart + 10'000 << 20;
        QTest::addRow("second 29") << minuteStart + 29'999 << 1;
        QTest::addRow("second 30") << minuteStart + 30'000 << 30;
        // 59.5 s counts as second 59, which is 29 into its half minute, leaving 1.
        QTest::addRow("second 59") << minuteStart + 59'500 << 1;
        QTest::addRow("the epoch") << qint64(0) << 30;
        // Needs rounding down, not towards zero: -1 ms belongs to second -1, the last of its half
        // minute, so 1 remains. Plain integer division would give second 0 and an answer of 30.
        QTest::addRow("a second before the epoch") << qint64(-1) << 1;
    }

    void secondsRemaining()
    {
        QFETCH(qint64, now);
        QFETCH(int, expected);
        QCOMPARE(vault::secondsRemaining(now), expected);
    }

    void visibleAccounts_data()
    {
        QTest::addColumn<AccountFilter>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("all, no search") << AccountFilter::AllAccounts << QString() << QStringList{"g", "h", "n", "f"};
        // The space between name and login is part of the searched text, so each account contains
        // one.
        QTest::addRow("a single space matches every account")
            << AccountFilter::AllAccounts << QStringLiteral(" ") << QStringList{"g", "h", "n", "f"};
        // Matches across the join in "GitHub octo", which neither the name nor the login contains
        // alone.
        QTest::addRow("search across name and login")
            << AccountFilter::AllAccounts << QStringLiteral("hub oc") << QStringList{"h"};
        QTest::addRow("search in capitals")
            << AccountFilter::AllAccounts << QStringLiteral("GOOGLE") << QStringList{"g"};
        // Nothing precedes the name in the searched text, so the leading space finds no match.
        // Trimming the search would turn this into a hit on g.
        QTest::addRow("search is not trimmed")
            << AccountFilter::AllAccounts << QStringLiteral(" google") << QStringList{};
        QTest::addRow("search in the login")
            << AccountFilter::AllAccounts << QStringLiteral("ann") << QStringList{"g", "n"};
        QTest::addRow("work") << AccountFilter::Work << QString() << QStringList{"g", "h"};
        QTest::addRow("personal") << AccountFilter::Personal << QString() << QStringList{"n", "f"};
        QTest::addRow("shared: own with members and shared with the person")
            << AccountFilter::Shared << QString() << QStringList{"h", "f"};
        // Both conditions must hold: Personal gives n and f, "ann" gives g and n, and only n is in
        // both.
        QTest::addRow("filter and search together")
            << AccountFilter::Personal << QStringLiteral("ann") << QStringList{"n"};
    }

    void visibleAccounts()
    {
        QFETCH(AccountFilter, filter);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        QCOMPARE(ids(vault::visibleAccounts(vaultOfFour, filter, search)), expected);
    }

    // A different case or a trailing space is enough to drop an account from its category's
    // filter. The search is empty, so nothing else can be excluding these two.
    void categoriesMatchExactly()
    {
        const QList<VaultAccount> accounts{
            account(QStringLiteral("w"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("work")),
            account(QStringLiteral("p"), QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("Personal ")),
        };
        QVERIFY(vault::visibleAccounts(accounts, AccountFilter::Work, {}).isEmpty());
        QVERIFY(vault::visibleAccounts(accounts, AccountFilter::Personal, {}).isEmpty());
    }

    void codeText_data()
    {
        QTest::addColumn<std::optional<QString>>("code");
        // Milliseconds from the test's `now`, negative for a code that has already run out.
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<bool>("hideCodes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("live");
        QTest::addRow("valid code") << std::optional<QString>("123456") << qint64(5000) << false << "123 456" << true;
        QTest::addRow("expired a moment ago")
            << std::optional<QString>("123456") << qint64(-1) << false << "— — —" << false;
        // A code is live only while its expiry lies strictly after `now`; at equality it is
        // already gone.
        QTest::addRow("expiring this very millisecond")
            << std::optional<QString>("123456") << qint64(0) << false << "— — —" << false;
        QTest::addRow("no code") << std::optional<QString>() << qint64(5000) << false << "— — —" << false;
        QTest::addRow("empty code") << std::optional<QString>("") << qint64(5000) << false << "— — —" << false;
        // Hiding changes the text alone: the code under the dots still counts as live.
        QTest::addRow("hidden valid code")
            << std::optional<QString>("123456") << qint64(5000) << true << "••• •••" << true;
        // Hiding wins over the dashes, so the text does not tell a missing code from a hidden one.
        QTest::addRow("hidden, and no code") << std::optional<QString>() << qint64(-5000) << true << "••• •••" << false;
    }

    void codeText()
    {
        QFETCH(std::optional<QString>, code);
        QFETCH(qint64, expiresIn);
        QFETCH(bool, hideCodes);
        QFETCH(QString, expected);
        QFETCH(bool, live);
        // The same `now` goes into the expiry and into both calls, so only the distance matters:
        // an expiresIn of 5000 puts the expiry at minuteStart + 17,000.
        const qint64 now = minuteStart + 12'000;
        const VaultAccount entry = withCode(code, now + expiresIn);
        QCOMPARE(vault::codeText(entry, hideCodes, now), expected);
        QCOMPARE(vault::hasLiveCode(entry, now), live);
    }

    void greeting_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("expected");
        // The hours in these rows sit on the edges: morning is 0 to 11, afternoon 12 to 17 and
        // evening 18 to 23.
        QTest::addRow("dot in the name, morning") << "jane.doe@example.com" << 0 << "Good morning, jane.";
        QTest::addRow("underscore, just before noon") << "ann_lee@example.com" << 11 << "Good morning, ann.";
        // The name keeps the case it has in the address, here and in the lower-case rows.
        QTest::addRow("whole local part, noon") << "Bob@example.com" << 12 << "Good afternoon, Bob.";
        // The underscore comes before the dot, so the cut falls there and leaves "a", not "a_b".
        QTest::addRow("cut at the first separator") << "a_b.c@example.com" << 17 << "Good afternoon, a.";
        QTest::addRow("evening") << "zoe@example.com" << 18 << "Good evening, zoe.";
        QTest::addRow("late evening") << "zoe@example.com" << 23 << "Good evening, zoe.";
    }

    void greeting()
    {
        QFETCH(QString, email);
        QFETCH(int, hour);
        QFETCH(QString, expected);
        QCOMPARE(vault::greeting(email, hour), expected);
    }

    // The first two letters in capitals, not the initials of the two name parts, which would be
    // JD.
    void avatarInitials() { QCOMPARE(vault::avatarInitials(QStringLiteral("jane.doe@example.com")), "JA"); }

    void vaultFigures()
    {
        // A copy, which detaches from vaultOfFour at the first change below, so the other tests
        // still see the original accounts.
        QList<VaultAccount> accounts = vaultOfFour;
        accounts[0].credentialRequests = {QStringLiteral("x@example.com"), QStringLiteral("y@example.com")};
        accounts[1].credentialRequests = {QStringLiteral("z@example.com")};
        // A member's copy of a shared account: its requests are not the person's to decide.
        accounts[3].credentialRequests = {QStringLiteral("w@example.com")};
        accounts[2].members = {QStringLiteral("cy@example.com"), QStringLiteral("bo@example.com")};

        // Two requests on g and one on h; the one on f is left out.
        QCOMPARE(vault::pendingRequestCount(accounts), 3);
        // h and n count because they have members, and f because it is shared with the person.
        QCOMPARE(vault::sharedAccountCount(accounts), 3);
        // bo is a member of both h and n but is listed once. f has no members here and adds
        // nobody.
        QCOMPARE(vault::peopleWithAccess(accounts), (QStringList{"bo@example.com", "cy@example.com"}));
        QCOMPARE(vault::pendingRequestCount({}), 0);
    }

    void serviceLogo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<vault::ServiceLogo>("expected");
        QTest::addRow("Google") << "Google" << vault::ServiceLogo::Google;
        QTest::addRow("Facebook") << "Facebook" << vault::ServiceLogo::Facebook;
        QTest::addRow("GitHub") << "GitHub" << vault::ServiceLogo::GitHub;
        QTest::addRow("Amazon") << "Amazon" << vault::ServiceLogo::Amazon;
        QTest::addRow("Notion") << "Notion" << vault::ServiceLogo::Notion;
        QTest::addRow("Figma") << "Figma" << vault::ServiceLogo::Figma;
        // Names are matched with their case, so a different spelling falls back to the globe just
        // as an unknown service does.
        QTest::addRow("lower-case google gets the globe") << "google" << vault::ServiceLogo::Globe;
        QTest::addRow("Github spelt otherwise") << "Github" << vault::ServiceLogo::Globe;
        QTest::addRow("Microsoft") << "Microsoft" << vault::ServiceLogo::Globe;
    }

    void serviceLogo()
    {
        QFETCH(QString, name);
        QFETCH(vault::ServiceLogo, expected);
        QCOMPARE(vault::serviceLogo(name), expected);
    }
};

QTEST_GUILESS_MAIN(TestVaultRules)
#include "tst_vaultrules.moc"
