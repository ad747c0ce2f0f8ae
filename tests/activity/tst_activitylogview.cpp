// SPDX-License-Identifier: GPL-3.0-or-later
// The Activity log page and the rail's latest activity on the real QML over a fake API, read the way a
// screen-reader user meets them.

#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QQuickView>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Feeds chosen event lists to a fake API, shows the dashboard in a real view, and checks the rail
// and the Activity log page through roles and accessible names. Each test builds its own
// ViewFixture, which stores the answer, opens the dashboard and shows the window. A test then
// navigates, replaces the stored answer, or reloads through refresh() or the Retry button. Because
// rows and alerts may appear after a turn of the event loop, first expectations use the QTRY
// macros; plain checks follow once the awaited state is there. The expected texts depend on the
// fixed times, the US English locale and the UTC zone set in main().
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::Navigation;
using Role = QAccessible::Role;

namespace {

// 14 December 2026, 09:05 and 18:40 UTC, and 2 December 2026, 23:10 UTC.
constexpr qint64 morning = 1'797'239'100'000;
constexpr qint64 evening = 1'797'273'600'000;
// In milliseconds since 1970. The expected "Dec 14", "09:05 AM" and "06:40 PM" come from these
// values, so a changed time needs changed row texts.
constexpr qint64 earlierDay = 1'796'253'000'000;

// Account and actor are fixed, so expected rows differ only by action and time. The rail test also
// filters by these two values.
QJsonObject loggedEvent(const QString &id, const QString &action, qint64 created)
{
    return {{"id", id}, {"action", action}, {"account", "GitHub"}, {"actor", "ana@example.com"}, {"created", created}};
}

// Keeps the order given; the tests list the newest event first.
QJsonArray eventsOf(std::initializer_list<QJsonObject> events)
{
    QJsonArray list;
    for (const auto &each : events)
        list.append(each);
    return list;
}

// Members are destroyed in reverse order and before the base, so the driver goes first, then the
// window, then the dashboard state that the window shows.
struct ViewFixture : DashboardFixture
{
    std::unique_ptr<QQuickView> view;
    std::optional<UiDriver> ui;

    // The answer must be stored before open(), which starts the dashboard. If no view comes back,
    // ui stays empty; the tests therefore verify view before they touch ui.
    ViewFixture(const QJsonArray &events, QSize size = {1440, 960})
    {
        services.answers.insert(eventList, QJsonValue(events));
        open();
        view = showDashboard(state.get(), accountsPage.get(), size);
        if (view)
            ui.emplace(view.get());
    }

    /// The rows shown under `scope`, from the top down (a list keeps its rows in the order it made them).
    QStringList rowsIn(QQuickItem *scope) const
    {
        QList<QQuickItem *> rows;
        // A lambda cannot name itself, so it receives itself as the first argument in order to
        // recurse.
        const auto visit = [&](const auto &self, QQuickItem *item) -> void {
            // Leaving here skips the item's whole subtree, so rows inside a hidden page are not
            // counted.
            if (!item->isVisible())
                return;
            if (UiDriver::roleOf(item) == Role::ListItem)
                rows.append(item);
            const auto children = item->childItems();
            for (QQuickItem *child : children)
                self(self, child);
        };
        visit(visit, scope);
        // Scene coordinates make rows with different parents comparable, which their own y values
        // would not be.
        std::sort(rows.begin(), rows.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        QStringList names;
        for (QQuickItem *row : rows)
            names.append(UiDriver::nameOf(row));
        return names;
    }

    // Looks the rail up afresh on each call, and needs ui to be set.
    QQuickItem *rail() const { return ui->find(Role::Grouping, "Vault overview"); }
};

} // namespace

class TestActivityLogView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The locale is fixed because the expected texts use English month names and a 12-hour clock
    // with AM and PM.
    void initTestCase()
    {
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The "three" row expects two entries: the event of 2 December is the oldest and must not
    // appear in the rail.
    void theRailShowsTheTwoLatestWithTheirDay_data()
    {
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("emptyText");
        QTest::addRow("none") << QJsonArray() << QStringList() << true;
        QTest::addRow("one") << eventsOf({loggedEvent("e1", "Copied a code", morning)})
                             << QStringList{"Copied a code, GitHub · Dec 14"} << false;
        QTest::addRow("three") << eventsOf({loggedEvent("e3", "Copied a code", evening),
                                            loggedEvent("e2", "Added an account", morning),
                                            loggedEvent("e1", "Shared with bo@example.com", earlierDay)})
                               << QStringList{"Copied a code, GitHub · Dec 14", "Added an account, GitHub · Dec 14"}
                               << false;
    }

    void theRailShowsTheTwoLatestWithTheirDay()
    {
        QFETCH(QJsonArray, events);
        QFETCH(QStringList, rows);
        QFETCH(bool, emptyText);
        ViewFixture dashboard(events);
        QVERIFY(dashboard.view);
        QQuickItem *rail = dashboard.rail();
        QVERIFY(rail);
        // The filter keeps event rows, whose names hold the account, and leaves out other list
        // items in the rail. QTRY_COMPARE evaluates the whole expression again until it matches or
        // time runs out.
        QTRY_COMPARE(dashboard.rowsIn(rail).filter("GitHub"), rows);
        const QString noActivity = QStringLiteral("No activity yet. Your recent vault actions will appear here.");
        // Compared with a flag, so the text must be present without events and absent with them.
        QCOMPARE(dashboard.ui->findIn(rail, Role::StaticText, noActivity) != nullptr, emptyText);
        // The rail names no actor.
        QVERIFY(dashboard.rowsIn(rail).filter("ana@example.com").isEmpty());
    }

    // Takes two widths for each layout: at 850 and 900 the rail lies below the body, at 1150 and
    // 1650 beside it.
    void theRailKeepsItsBlocksInOrderInEveryBand_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("besideTheBody");
        QTest::addRow("850") << 850 << false;
        QTest::addRow("900") << 900 << false;
        QTest::addRow("1150") << 1150 << true;
        QTest::addRow("1650") << 1650 << true;
    }

    void theRailKeepsItsBlocksInOrderInEveryBand()
    {
        QFETCH(int, width);
        QFETCH(bool, besideTheBody);
        ViewFixture dashboard(eventsOf({loggedEvent("e1", "Copied a code", morning)}), {width, 900});
        QVERIFY(dashboard.view);
        QQuickItem *rail = dashboard.rail();
        QVERIFY(rail);
        // Gives the item's rectangle in the rail's coordinates, so the blocks can be compared
        // wherever the rail is placed. A missing item gives a null rectangle.
        const auto place = [&](Role role, const char *name) {
            QQuickItem *item = dashboard.ui->findIn(rail, role, QString::fromUtf8(name));
            return item ? item->mapRectToItem(rail, item->boundingRect()) : QRectF();
        };
        const QRectF people = place(Role::Heading, "Shared people");
        const QRectF vaultCard = place(Role::Heading, "A little peace of mind.");
        const QRectF activity = place(Role::Heading, "Latest activity");
        const QRectF help = place(Role::Button, "A little help getting started");
        // Without this check a missing block would enter the comparisons below as a rectangle at
        // 0, 0 and could satisfy some of them.
        for (const QRectF &block : {people, vaultCard, activity, help})
            QVERIFY(!block.isNull());

        // These two orders hold in both layouts; only the vault card's place differs.
        QVERIFY(help.top() > activity.bottom());
        QVERIFY(activity.top() > people.bottom());
        // Beside the body the blocks form one column: people, vault card, activity, help.
        if (besideTheBody) {
            QVERIFY(vaultCard.top() > people.bottom());
            QVERIFY(activity.top() > vaultCard.bottom());
        } else {
            // Below the body: people and activity on the left, the vault card on the right, help below all.
            QVERIFY(vaultCard.left() > people.right());
            QVERIFY(vaultCard.left() > activity.right());
            QVERIFY(help.top() > vaultCard.bottom());
            QCOMPARE(help.left(), people.left());
        }
    }

    // Goes through three states: a loaded log, a failed reload that keeps the old row under an
    // alert, and a successful retry that removes the alert and shows the new list.
    void aGoodReloadClearsTheAlertAndReplacesTheRows()
    {
        ViewFixture dashboard(eventsOf({loggedEvent("e1", "Copied a code", morning)}));
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(Navigation::Page::ActivityLog);
        QTRY_VERIFY(dashboard.ui->shows(Role::StaticText, "Latest 60 events"));

        // Inserting under the same key replaces the stored answer, so the next load of the events
        // is refused.
        dashboard.services.answers.insert(eventList, refusal(503, "The log is resting."));
        dashboard.state->refresh();
        QTRY_VERIFY(dashboard.ui->shows(Role::AlertMessage, "The log is resting."));
        // The row from the first load must survive the refusal.
        QVERIFY(dashboard.ui->shows(Role::ListItem, "Copied a code, GitHub · ana@example.com, 09:05 AM"));

        dashboard.services.answers.insert(eventList,
                                          QJsonValue(eventsOf({loggedEvent("e2", "Added an account", evening),
                                                               loggedEvent("e1", "Copied a code", morning)})));
        dashboard.ui->click(dashboard.ui->find(Role::Button, "Retry activity"));
        QTRY_VERIFY(!dashboard.ui->shows(Role::AlertMessage, "The log is resting."));
        QQuickItem *page = dashboard.ui->find(Role::Heading, "Recent activity");
        // Climbs from the heading to the scrolling item around it, so that rowsIn() reads the
        // page's rows without the rail's.
        while (!page->inherits("QQuickFlickable"))
            page = page->parentItem();
        // The list makes its rows when it next lays itself out.
        QTRY_COMPARE(dashboard.rowsIn(page), (QStringList{"Added an account, GitHub · ana@example.com, 06:40 PM",
                                                          "Copied a code, GitHub · ana@example.com, 09:05 AM"}));
    }

    // Starts from an empty log, so the alert and the empty-state heading are shown together before
    // the retry.
    void retryStaysUsableWhileAReloadRuns()
    {
        ViewFixture dashboard(QJsonArray{});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(Navigation::Page::ActivityLog);
        dashboard.services.answers.insert(eventList, refusal(503, "The log is resting."));
        dashboard.state->refresh();
        QTRY_VERIFY(dashboard.ui->shows(Role::AlertMessage, "The log is resting."));
        QVERIFY(dashboard.ui->shows(Role::Heading, "A fresh start."));

        // Holding the answers keeps the reload under way, which gives the test time to look at the
        // button while loading() is true.
        dashboard.services.hold = true;
        QQuickItem *retry = dashboard.ui->find(Role::Button, "Retry activity");
        dashboard.ui->click(retry);
        QVERIFY(dashboard.state->loading());
        QVERIFY(retry->isEnabled());
        // The second click arrives during the first reload and must not leave the page loading or
        // the alert standing.
        dashboard.ui->click(retry);

        // Holding ends and the good answer is stored before the held requests are let go, so later
        // requests are answered at once with the new event.
        dashboard.services.hold = false;
        dashboard.services.answers.insert(eventList,
                                          QJsonValue(eventsOf({loggedEvent("e1", "Copied a code", morning)})));
        for (int i = 0; i < dashboard.services.heldCount(); ++i)
            dashboard.services.release(i);
        QTRY_VERIFY(!dashboard.state->loading());
        QVERIFY(!dashboard.ui->shows(Role::AlertMessage, "The log is resting."));
        QTRY_VERIFY(dashboard.ui->shows(Role::ListItem, "Copied a code, GitHub · ana@example.com, 09:05 AM"));
        // With one event in the log, the empty-state heading has to be gone.
        QVERIFY(!dashboard.ui->shows(Role::Heading, "A fresh start."));
    }

    // The page opens with its heading the body's top padding below the top bar, and comes back there when
    // the page is scrolled to its top, whether it lists events or says there are none.
    void theLogOpensAtItsVeryTop_data()
    {
        QTest::addColumn<QJsonArray>("events");
        QTest::addRow("none") << QJsonArray();
        QTest::addRow("three") << eventsOf({loggedEvent("e3", "Copied a code", evening),
                                            loggedEvent("e2", "Added an account", morning),
                                            loggedEvent("e1", "Copied a code", earlierDay)});
    }
    void theLogOpensAtItsVeryTop()
    {
        QFETCH(QJsonArray, events);
        // The distance expected between the top of the body and the page heading, both on opening
        // and after scrolling back.
        const qreal topPadding = 8;
        ViewFixture dashboard(events, {1440, 700});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(Navigation::Page::ActivityLog);
        // Searches by QML type, and the count of exactly one makes bodies.front() below valid and
        // unambiguous.
        const QList<QQuickItem *> bodies =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("DashboardBody"));
        QCOMPARE(bodies.size(), 1);
        // Returns -1 unless there is exactly one heading. That never equals the padding, so
        // QTRY_COMPARE keeps waiting while the page is being built.
        const auto headingOffset = [&] {
            const QList<QQuickItem *> headings = UiDriver::itemsMadeFrom(bodies.front(), QStringLiteral("PageHeading"));
            return headings.size() == 1 ? headings.front()->mapToItem(bodies.front(), QPointF()).y() : -1.0;
        };
        QTRY_COMPARE(headingOffset(), topPadding);

        QQuickItem *page = dashboard.ui->find(Role::Heading, "Recent activity");
        while (page && !page->inherits("QQuickFlickable"))
            page = page->parentItem();
        QVERIFY(page);
        // Moves the page 40 away from its start first; otherwise scrollToTop would have nothing to
        // undo and the last comparison would prove nothing.
        page->setProperty("contentY", page->property("contentY").toReal() + 40);
        // The function is called by name, and invokeMethod returns false if the page has none,
        // which fails the test here.
        QVERIFY(QMetaObject::invokeMethod(page, "scrollToTop"));
        QTRY_COMPARE(headingOffset(), topPadding);
    }

    // A long log costs what a screenful of it does: the page makes the rows in view, and the others as the
    // page scrolls to them.
    void aLongLogMakesOnlyTheRowsInView()
    {
        constexpr int count = 2000;
        QJsonArray events;
        // The events share one time, so the number in the action is what tells the rows apart:
        // "Event 0" comes first and "Event 1999" last.
        for (int index = 0; index < count; ++index)
            events.append(loggedEvent(QString::number(index), QStringLiteral("Event %1").arg(index), morning));
        ViewFixture dashboard(events);
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(Navigation::Page::ActivityLog);
        QTRY_VERIFY(dashboard.ui->shows(Role::ListItem, "Event 0, GitHub · ana@example.com, 09:05 AM"));
        QQuickItem *page = dashboard.ui->find(Role::Heading, "Recent activity");
        while (page && !page->inherits("QQuickFlickable"))
            page = page->parentItem();
        QVERIFY(page);
        // The bound of 60 is loose on purpose: it allows for rows made beyond the view but lies
        // far below 2000. The actual count is printed on failure.
        QVERIFY2(dashboard.rowsIn(page).size() < 60, qPrintable(QString::number(dashboard.rowsIn(page).size())));

        // The last row is there once the page has scrolled to its end.
        if (!QMetaObject::invokeMethod(page, "positionViewAtEnd"))
            page->setProperty("contentY", page->property("contentHeight").toReal() - page->height() +
                                              page->property("bottomMargin").toReal());
        // Either way of scrolling ends at the bottom: the call to positionViewAtEnd, or, where the
        // page has no such method, a contentY computed from the content height, the page height
        // and the bottom margin.
        QTRY_VERIFY(dashboard.ui->shows(Role::ListItem, "Event 1999, GitHub · ana@example.com, 09:05 AM"));
        // The first row must be gone again; without this, a page that kept rows it had scrolled
        // past could go unnoticed.
        QVERIFY(!dashboard.ui->shows(Role::ListItem, "Event 0, GitHub · ana@example.com, 09:05 AM"));
        QVERIFY(dashboard.rowsIn(page).size() < 60);
    }
};

int main(int argc, char *argv[])
{
    // Times are read in one zone, whatever the machine's.
    qputenv("TZ", "UTC");
    // A hand-written main leaves room to set the zone before the application and the test object
    // exist, which QTEST_MAIN would not.
    QGuiApplication app(argc, argv);
    TestActivityLogView test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_activitylogview.moc"
