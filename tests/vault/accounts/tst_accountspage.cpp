// SPDX-License-Identifier: GPL-3.0-or-later
// The Accounts page's view model and its grid model, drawn from a dashboard on a fake API: notes, section
// label, countdown, and cards that follow reloads, filters and the clock without being rebuilt.

#include "dashboardfixture.h"
#include "vault/accounts/accountcardmodel.h"
#include "vault/accounts/accountspage.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;
using vault::AccountCardModel;
using vault::AccountFilter;

// Checks what the Accounts page and its card model report when the vault's answers, the filter,
// the search or the clock change. Each test builds its own dashboard, with the answers set before
// it opens, then changes one thing at a time and reads the page's properties or the model's roles.
// Signal spies show which rows and roles were touched, and so that cards are updated in place.
// Time moves only when a test advances the fake clock, which makes expiry and entrance times
// exact. The declaration here lets the filter travel through the QVariant columns of a data table.
Q_DECLARE_METATYPE(AccountFilter)

namespace {

// Writes "shared" only when asked; otherwise the entry keeps whatever it came with.
QJsonObject withMembers(QJsonObject entry, const QJsonArray &members, bool shared = false)
{
    entry.insert("members", members);
    if (shared)
        entry.insert("shared", true);
    return entry;
}

// An opened dashboard with shortcuts to its page and cards. The answers have to be in place before
// open(), which already loads the accounts. The model tester watches the cards through the whole
// test and reports a broken row or signal rule as a test failure; as a member of the derived
// struct it is destroyed before the page it watches.
struct AccountsFixture : DashboardFixture
{
    vault::AccountsPage *page = nullptr;
    AccountCardModel *cards = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;

    explicit AccountsFixture(const QJsonArray &accounts, qint64 now = atSecond(10),
                             const QHash<QString, core::Result<QJsonValue>> &answers = {})
        : DashboardFixture(now)
    {
        answerAccounts(accounts);
        services.answers.insert(answers);
        open();
        page = accountsPage.get();
        cards = page->cards();
        tester =
            std::make_unique<QAbstractItemModelTester>(cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    QVariant cell(int row, int role) const { return cards->data(cards->index(row), role); }

    // Stops at cardCount(), which leaves out the add card's row, so the lists compared in the
    // tests name accounts only.
    QStringList column(int role) const
    {
        QStringList values;
        for (int row = 0; row < cards->cardCount(); ++row)
            values.append(cell(row, role).toString());
        return values;
    }
};

// Beyond any time the tests move the clock to, so a code expires during a test only where it is
// given an earlier end.
const qint64 later = minuteStart + 60'000;

} // namespace

// Qt Test runs each slot as a test, and a slot ending in _data fills the table for its namesake,
// which then runs once per row.
class TestAccountsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notesAndLabels_data()
    {
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<AccountFilter>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sectionTitle");
        QTest::addColumn<int>("visible");
        QTest::addColumn<QString>("note");
        // The first account names no category and is taken as Work, which is why the "work" row
        // below expects one card of the two.
        const QJsonArray two{accountJson("a", "Google", "111111", later),
                             accountJson("b", "GitHub", "222222", later, "Personal")};
        const QJsonArray workOnly{accountJson("a", "Google", "111111", later)};
        const QString noMatch = QStringLiteral("No accounts match your search. Try a different name.");
        QTest::addRow("all") << two << AccountFilter::AllAccounts << ""
                             << "ALL ACCOUNTS" << 2 << "";
        QTest::addRow("empty vault") << QJsonArray() << AccountFilter::AllAccounts << ""
                                     << "ALL ACCOUNTS" << 0
                                     << "Your vault is ready. Add your first authenticator account to get started.";
        QTest::addRow("search hides all") << two << AccountFilter::AllAccounts << "zzz"
                                          << "ALL ACCOUNTS" << 0 << noMatch;
        // The search is empty here, yet the note is the one for a search: the welcome note is kept
        // for a vault with no accounts at all, not for a filter that hides them.
        QTest::addRow("no personal accounts, empty search") << workOnly << AccountFilter::Personal << ""
                                                            << "PERSONAL" << 0 << noMatch;
        QTest::addRow("work") << two << AccountFilter::Work << ""
                              << "WORK" << 1 << "";
        QTest::addRow("shared") << two << AccountFilter::Shared << ""
                                << "SHARED" << 0 << noMatch;
    }

    void notesAndLabels()
    {
        QFETCH(QJsonArray, accounts);
        QFETCH(AccountFilter, filter);
        QFETCH(QString, search);
        QFETCH(QString, sectionTitle);
        QFETCH(int, visible);
        QFETCH(QString, note);
        AccountsFixture dashboard(accounts);
        dashboard.page->chooseFilter(static_cast<int>(filter));
        dashboard.state->setSearchText(search);

        QCOMPARE(dashboard.page->sectionTitle(), sectionTitle);
        QCOMPARE(dashboard.page->visibleCount(), visible);
        QCOMPARE(dashboard.page->emptyNote(), note);
        // The total ignores filter and search: with "zzz" typed, no card is visible but both
        // accounts still count.
        QCOMPARE(dashboard.page->accountCount(), accounts.size());
        // The add card always follows the accounts.
        QCOMPARE(dashboard.cards->rowCount(), visible + 1);
        // Rows count from 0, so the row after the last visible card has the number `visible`: with
        // two cards it is row 2, in an empty grid row 0.
        QVERIFY(dashboard.cell(visible, AccountCardModel::AddCardRole).toBool());
    }

    // Until the vault has been read once, an empty grid says nothing about it: the page says that it is loading,
    // and after a failure leaves the word to the error banner.
    void theNoteWaitsForTheFirstLoad()
    {
        const QString loading = QStringLiteral("Loading your accounts…");
        const QString ready =
            QStringLiteral("Your vault is ready. Add your first authenticator account to get started.");
        DashboardFixture dashboard;
        // Held before open(), so that the first load is still under way when the note is read.
        dashboard.services.heldPaths << accountList;
        dashboard.open();
        vault::AccountsPage *page = dashboard.accountsPage.get();
        QCOMPARE(page->emptyNote(), loading);

        // The index counts the held requests in the order they were made: 0 is the load from
        // open(), 1 and 2 are those of the two refreshes below.
        dashboard.services.release(0, refusal(500, QStringLiteral("The vault is down.")));
        QCOMPARE(dashboard.state->accountsError(), "The vault is down.");
        QCOMPARE(page->emptyNote(), QString());

        // The failed load has read nothing, so a new attempt goes back to the loading note instead
        // of staying blank.
        dashboard.state->refresh();
        QCOMPARE(page->emptyNote(), loading);
        dashboard.services.release(1);
        QCOMPARE(page->emptyNote(), ready);

        // Once read, the vault is the one last read, whatever later loads do.
        dashboard.state->refresh();
        QCOMPARE(page->emptyNote(), ready);
        dashboard.services.release(2, refusal(500, QStringLiteral("The vault is down.")));
        QCOMPARE(page->emptyNote(), ready);
    }

    void countdown_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("fraction");
        QTest::addRow("full") << 0 << "30s" << 1.0;
        // A code period lasts 30 seconds: 13 seconds into it 30 - 13 = 17 are left, and the ring
        // stands at 17/30.
        QTest::addRow("second 13") << 13 << "17s" << 17.0 / 30;
        QTest::addRow("last second") << 29 << "1s" << 1.0 / 30;
    }

    void countdown()
    {
        QFETCH(int, second);
        QFETCH(QString, text);
        QFETCH(qreal, fraction);
        // No accounts are needed: the countdown comes from the clock, not from the expiry of a
        // code.
        AccountsFixture dashboard({}, atSecond(second));
        QCOMPARE(dashboard.page->countdownText(), text);
        // QCOMPARE allows floating-point values a small relative difference, so the page may reach
        // the fraction by another calculation.
        QCOMPARE(dashboard.page->countdownFraction(), fraction);
    }

    // The chip's colour follows the category the vault sends, in any letter case; anything but Personal is
    // drawn as Work.
    void chipsFollowTheirCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("kind");
        QTest::addRow("work") << "Work" << int(AccountCardModel::WorkCategory);
        QTest::addRow("personal") << "Personal" << int(AccountCardModel::PersonalCategory);
        QTest::addRow("personal in capitals") << "PERSONAL" << int(AccountCardModel::PersonalCategory);
        QTest::addRow("unknown category") << "Team" << int(AccountCardModel::WorkCategory);
        // The whole word has to match; a comparison of the beginning alone would fail this row.
        QTest::addRow("personal as a prefix") << "Personal stuff" << int(AccountCardModel::WorkCategory);
    }
    void chipsFollowTheirCategory()
    {
        QFETCH(QString, category);
        QFETCH(int, kind);
        AccountsFixture dashboard(QJsonArray{accountJson("a", "GitHub", "123456", later, category)}, atSecond(10));
        QCOMPARE(dashboard.cell(0, AccountCardModel::CategoryKindRole).toInt(), kind);
    }

    void cardsShowTheirAccounts()
    {
        // Five members, more than a card has room for: the share text counts all five, while the
        // initials stop after three, B, C and D.
        QJsonObject own =
            withMembers(accountJson("a", "GitHub", "123456", later),
                        {"bo@example.com", "cy@example.com", "di@example.com", "ed@example.com", "fy@example.com"});
        QJsonObject theirs = withMembers(accountJson("b", "Figma", "654321", later, "Personal"), {}, true);
        // With no code in its entry, this account depends on the answer of its own code path,
        // which is refused below. The card then shows dashes, cannot be copied and carries the
        // error text.
        QJsonObject unavailable = accountJson("c", "google");
        AccountsFixture dashboard(QJsonArray{own, theirs, unavailable}, atSecond(10),
                                  {{"/accounts/c/code", refusal(500)}});

        QCOMPARE(dashboard.column(AccountCardModel::CodeTextRole), (QStringList{"123 456", "654 321", "— — —"}));
        QCOMPARE(dashboard.column(AccountCardModel::LogoRole), (QStringList{"github", "figma", "globe"}));
        QCOMPARE(dashboard.column(AccountCardModel::CategoryStyleRole), (QStringList{"work", "personal", "work"}));
        QCOMPARE(dashboard.column(AccountCardModel::ShareTextRole),
                 (QStringList{"Shared with 5", "Shared with you", "Shared with 0"}));
        QCOMPARE(dashboard.cell(0, AccountCardModel::MemberInitialsRole).toStringList(), (QStringList{"B", "C", "D"}));
        QCOMPARE(dashboard.cell(1, AccountCardModel::MemberInitialsRole).toStringList(), QStringList());
        QCOMPARE(dashboard.cell(1, AccountCardModel::SharedRole).toBool(), true);
        QCOMPARE(dashboard.cell(2, AccountCardModel::SharedRole).toBool(), false);
        QCOMPARE(dashboard.cell(0, AccountCardModel::ManageLabelRole).toString(), "Manage GitHub");
        QCOMPARE(dashboard.cell(0, AccountCardModel::CopyLabelRole).toString(), "Copy GitHub code");
        QCOMPARE(dashboard.cell(2, AccountCardModel::CanCopyRole).toBool(), false);
        QCOMPARE(dashboard.cell(2, AccountCardModel::CodeErrorRole).toString(),
                 "Code unavailable. Refresh to try again.");
    }

    void codesFollowTheClockAndTheFlags()
    {
        // One code expires at second 12, the other later.
        AccountsFixture dashboard(
            QJsonArray{accountJson("a", "A", "111111", minuteStart + 12'000), accountJson("b", "B", "222222", later)});
        // Created after the dashboard has opened, so the signals of the first load are not
        // counted.
        QSignalSpy changes(dashboard.cards, &QAbstractItemModel::dataChanged);

        // From second 10 to 11: no code ends here, and a tick that changes nothing a card shows
        // must not announce a change.
        dashboard.clock.advance(1000);
        QCOMPARE(changes.size(), 0);
        // Second 12 is exactly when the first code ends, and it already counts as expired at that
        // instant, not a tick later.
        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.column(AccountCardModel::CodeTextRole), (QStringList{"— — —", "222 222"}));
        QCOMPARE(dashboard.cell(0, AccountCardModel::CanCopyRole).toBool(), false);
        QCOMPARE(changes.size(), 1);
        // Argument 2 of dataChanged is the list of roles. Losing its code changes the text and
        // whether it can be copied, and nothing else on the card is to be redrawn.
        QCOMPARE(changes.first().at(2).value<QList<int>>(),
                 (QList<int>{AccountCardModel::CodeTextRole, AccountCardModel::CanCopyRole}));

        dashboard.state->setHideCodes(true);
        // The mask covers the expired code as well, so hidden cards look alike whether or not they
        // hold a code.
        QCOMPARE(dashboard.column(AccountCardModel::CodeTextRole), (QStringList{"••• •••", "••• •••"}));
        QCOMPARE(dashboard.cell(1, AccountCardModel::CanCopyRole).toBool(), true);
        dashboard.state->copyCodeOf("b");
        // The clipboard gets the real digits although the card shows dots, and without the space
        // that the card puts in the middle.
        QCOMPARE(dashboard.services.clipboard, "222222");
        QCOMPARE(dashboard.cell(1, AccountCardModel::CopiedRole).toBool(), true);
        QCOMPARE(dashboard.cell(0, AccountCardModel::CopiedRole).toBool(), false);

        // Shown again, each card shows what it would have shown had they never been hidden.
        dashboard.state->setHideCodes(false);
        QCOMPARE(dashboard.column(AccountCardModel::CodeTextRole), (QStringList{"— — —", "222 222"}));
        // One more tick after unhiding, to show that the texts are settled and the clock does not
        // bring back an old one.
        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.column(AccountCardModel::CodeTextRole), (QStringList{"— — —", "222 222"}));
    }

    void reloadsAndFiltersKeepTheCardsThatStay()
    {
        AccountsFixture dashboard(QJsonArray{accountJson("a", "A", "111111", later),
                                             accountJson("b", "B", "222222", later, "Personal"),
                                             accountJson("c", "C", "333333", later)});
        // A card enters at the time it joined the grid plus 45 ms for each card before it: row 0
        // at once, row 2 after 90 ms.
        QCOMPARE(dashboard.cell(0, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10));
        QCOMPARE(dashboard.cell(2, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10) + 2 * 45);
        QSignalSpy resets(dashboard.cards, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(dashboard.cards, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(dashboard.cards, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(dashboard.cards, &QAbstractItemModel::dataChanged);

        // The next period's codes change only the code text of each card.
        dashboard.answerAccounts({accountJson("a", "A", "444444", later + 30'000),
                                  accountJson("b", "B", "555555", later + 30'000, "Personal"),
                                  accountJson("c", "C", "666666", later + 30'000)});
        // The fake API has answered by the time refresh() returns, so the spies can be read
        // straight away.
        dashboard.state->refresh();
        QCOMPARE(inserts.size() + removals.size() + resets.size(), 0);
        // One signal for each card. Their expiry moved on by 30 seconds too, but the role list
        // below shows that only the code text is announced.
        QCOMPARE(changes.size(), 3);
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int>{AccountCardModel::CodeTextRole});

        // A filter takes one card out; a new account comes in beside the others, entering in its place.
        dashboard.page->chooseFilter(static_cast<int>(AccountFilter::Work));
        // Only the Personal card "b" goes; "a" and "c" stay, with "c" moving up to row 1.
        QCOMPARE(removals.size(), 1);
        dashboard.clock.advance(1000);
        // "b" is gone from the vault as well now, and "n" passes the Work filter still in force,
        // so exactly one row has to be inserted.
        dashboard.answerAccounts({accountJson("a", "A", "444444", later + 30'000),
                                  accountJson("n", "New", "777777", later + 30'000),
                                  accountJson("c", "C", "666666", later + 30'000)});
        dashboard.state->refresh();
        QCOMPARE(dashboard.column(AccountCardModel::AccountIdRole), (QStringList{"a", "n", "c"}));
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(resets.size(), 0);
        // "n" joined at second 11 and stands in row 1, hence 45 ms after that.
        QCOMPARE(dashboard.cell(1, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(11) + 45);
        // Pushed back to row 2, "c" waits 90 ms again, but still counted from second 10, when it
        // first joined.
        QCOMPARE(dashboard.cell(2, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10) + 2 * 45);

        // The server may reorder: the cards follow, keeping the time they joined, and enter by their new places.
        dashboard.answerAccounts(
            {accountJson("c", "C", "666666", later + 30'000), accountJson("a", "A", "444444", later + 30'000)});
        dashboard.state->refresh();
        QCOMPARE(dashboard.column(AccountCardModel::AccountIdRole), (QStringList{"c", "a"}));
        // "c" moved from row 2 to row 0 and loses its wait, while "a" moved to row 1 and gains 45
        // ms; both still count from second 10.
        QCOMPARE(dashboard.cell(0, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10));
        QCOMPARE(dashboard.cell(1, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10) + 45);
    }

    // A card's entrance waits 45 ms for each card before it in the grid as shown, not in the whole vault: a
    // search's only match is first and enters at once.
    void cardsEnterByTheirPlaceInTheGridAsShown()
    {
        QJsonArray accounts;
        // 151 accounts, so that "service 150" finds a single one and "service 15" finds three: 15,
        // 150 and 151.
        for (int number = 1; number <= 151; ++number)
            accounts.append(accountJson(QStringLiteral("s%1").arg(number), QStringLiteral("Service %1").arg(number),
                                        "123456", later));
        AccountsFixture dashboard(accounts);
        // Row 149 holds "s150", whose wait in the full grid is 149 × 45 = 6705 ms.
        QCOMPARE(dashboard.cell(149, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10) + 149 * 45);

        dashboard.clock.advance(2000);
        // Typed in lower case although the names start with a capital: the search ignores case.
        dashboard.state->setSearchText(QStringLiteral("service 150"));
        QCOMPARE(dashboard.column(AccountCardModel::AccountIdRole), QStringList{"s150"});
        // Now in row 0, the match has no wait left, and its joining time stays second 10 although
        // the clock is at 12.
        QCOMPARE(dashboard.cell(0, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10));

        dashboard.state->setSearchText(QStringLiteral("service 15"));
        QCOMPARE(dashboard.column(AccountCardModel::AccountIdRole), (QStringList{"s15", "s150", "s151"}));
        // The match stays from the search before; the others join the grid now.
        QCOMPARE(dashboard.cell(1, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10) + 45);
        // "s151" was taken out by the narrower search and joins anew at second 12, in row 2, so
        // its entrance is 90 ms after that.
        QCOMPARE(dashboard.cell(2, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(12) + 2 * 45);

        dashboard.state->setSearchText(QString());
        // "s150" matched both searches and so never left the grid: back in row 149, it has the
        // very entrance time it started with.
        QCOMPARE(dashboard.cell(149, AccountCardModel::EntranceAtRole).toLongLong(), atSecond(10) + 149 * 45);
    }

    void theAddCardLeavesTheGridAsAStrip()
    {
        AccountsFixture dashboard(QJsonArray{accountJson("a", "A", "111111", later)});
        QCOMPARE(dashboard.cards->rowCount(), 2);
        // Taking the add card out costs one row and leaves the account's card in row 0; putting it
        // back restores the count. The model tester checks that both changes are announced
        // properly.
        dashboard.cards->setAddCardInGrid(false);
        QCOMPARE(dashboard.cards->rowCount(), 1);
        QCOMPARE(dashboard.cell(0, AccountCardModel::AddCardRole).toBool(), false);
        dashboard.cards->setAddCardInGrid(true);
        QCOMPARE(dashboard.cards->rowCount(), 2);
    }
};

// Runs without a GUI application, which is enough because only view models are tested and the
// clipboard read above belongs to the fake services.
QTEST_GUILESS_MAIN(TestAccountsPage)
#include "tst_accountspage.moc"
