// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard's QML on a fake API: the dialog frame's keyboard and focus rules, Control+K, the dock, the
// toast's place, and the layout of each width band.

#include "controls/backdropblur.h"
#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "fakeframesource.h"
#include "host/desktophost.h"
#include "qrpictures.h"
#include "recordingopener.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"
#include "vault/accounts/accountspage.h"
#include "vault/accounts/countdownmotion.h"

#include <QJsonArray>
#include <QQmlAbstractUrlInterceptor>
#include <QQuickView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <functional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using vault::Navigation;
using Kind = Navigation::DialogKind;
using Page = Navigation::Page;

namespace {

const qint64 later = minuteStart + 60'000;

/// GitHub and Google, then as many numbered services as it takes to make `count` accounts.
QJsonArray sampleAccounts(int count)
{
    QJsonArray accounts{accountJson("a", "GitHub", "123456", later), accountJson("b", "Google", "654321", later)};
    for (int number = 3; number <= count; ++number)
        accounts.append(accountJson(QStringLiteral("s%1").arg(number), QStringLiteral("Service %1").arg(number),
                                    QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')), later));
    return accounts;
}

/// The scrolling page that holds `item`.
QQuickItem *scrollerOf(QQuickItem *item)
{
    QQuickItem *scroller = item->parentItem();
    while (scroller && !scroller->inherits("QQuickFlickable"))
        scroller = scroller->parentItem();
    return scroller;
}

/// Whether the whole of `item` shows inside the scrolling page that holds it (to half a pixel, the rounding of
/// positions summed up over the page).
bool inView(QQuickItem *item)
{
    QQuickItem *scroller = scrollerOf(item);
    const QRectF area = item->mapRectToItem(scroller, item->boundingRect());
    return area.top() > -0.5 && area.bottom() < scroller->height() + 0.5;
}

/// The texts that the visible text items under `scope` show, beyond the input's own text and placeholder.
QStringList textsShownIn(QQuickItem *scope)
{
    QStringList texts;
    for (QQuickItem *child : scope->childItems()) {
        if (!child->isVisible() || child->inherits("QQuickTextInput"))
            continue;
        if (child->inherits("QQuickText") && !child->inherits("QQuickPlaceholderText"))
            texts << child->property("text").toString();
        texts << textsShownIn(child);
    }
    return texts;
}

/// The account card that holds `item`, or the item itself outside the cards.
QQuickItem *cardOf(QQuickItem *item)
{
    for (QQuickItem *card = item; card; card = card->parentItem()) {
        if (UiDriver::roleOf(card) == QAccessible::Grouping)
            return card;
    }
    return item;
}

struct ViewFixture : DashboardFixture
{
    std::unique_ptr<vault::DashboardAddDialog> adder;
    std::unique_ptr<QQuickView> view;
    std::optional<UiDriver> ui;

    explicit ViewFixture(QSize size = {1440, 960}, int accountCount = 2,
                         QQmlAbstractUrlInterceptor *interceptor = nullptr)
    {
        answerAccounts(sampleAccounts(accountCount));
        open();
        adder = std::make_unique<vault::DashboardAddDialog>(
            *state, [] { return std::make_unique<FakeFrameSource>(); }, vault::DashboardAddDialog::sharedDecoders(),
            clock);
        view = showDashboard(state.get(), accountsPage.get(), size, adder.get(), interceptor);
        if (view)
            ui.emplace(view.get());
    }

    QQuickItem *named(const QString &name, QAccessible::Role role) const { return ui->find(role, name); }
    QQuickItem *focused() const { return view->activeFocusItem(); }
};

/// The QML files an engine reads, by name, in the order it first asks for each.
struct FilesRead : QQmlAbstractUrlInterceptor
{
    QStringList names;
    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type == QmlFile && !names.contains(url.fileName()))
            names.append(url.fileName());
        return url;
    }
};

/// Waits until `window` has handled an update request asked for now. A window keeps one pending at a time and
/// draws on it whatever was made to change before, so by then every frame those changes call for has been
/// swapped; the request itself, with nothing changed, swaps none.
bool handledAnUpdateRequest(QQuickWindow &window)
{
    struct UpdateRequestSeen : QObject
    {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::UpdateRequest;
            return false;
        }
    } filter;
    window.installEventFilter(&filter);
    window.requestUpdate();
    const bool handled = QTest::qWaitFor([&] { return filter.seen; });
    window.removeEventFilter(&filter);
    return handled;
}

} // namespace

class TestDashboardView : public QObject
{
    Q_OBJECT

    // The Settings page opens its legal links through the host, as start-up provides it.
    QList<QUrl> m_opened;
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"),
                                std::make_unique<testsupport::RecordingOpener>(&m_opened)};

private Q_SLOTS:
    void initTestCase()
    {
        host::DesktopHost::setInstance(&m_desktop);
        style::registerFonts();
        // Cards then appear at once, so they can be found and pressed straight away.
        style::Theme::instance()->setReducedMotion(true);
    }

    void dialogsHoldTheFocusAndGiveItBack()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        QQuickItem *search = dashboard.named("Search accounts", QAccessible::EditableText);
        QVERIFY(search);
        search->forceActiveFocus();

        dashboard.state->navigation()->openDialog(Kind::Remove, "a");
        QQuickItem *close = dashboard.named("Close dialog", QAccessible::Button);
        QQuickItem *remove = dashboard.named("Remove account", QAccessible::Button);
        QVERIFY(close && remove);
        QTRY_COMPARE(dashboard.focused(), close);
        QVERIFY(dashboard.named("Remove account?", QAccessible::Dialog));

        QTest::keyClick(dashboard.view.get(), Qt::Key_Tab);
        QCOMPARE(dashboard.focused(), remove);
        QTest::keyClick(dashboard.view.get(), Qt::Key_Tab);
        QCOMPARE(dashboard.focused(), close);
        QTest::keyClick(dashboard.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(dashboard.focused(), remove);

        QTest::keyClick(dashboard.view.get(), Qt::Key_Escape);
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
        QCOMPARE(dashboard.focused(), search);

        // Escape with no dialog open does nothing.
        QTest::keyClick(dashboard.view.get(), Qt::Key_Escape);
        QCOMPARE(dashboard.focused(), search);
    }

    void theBackdropClosesButThePanelDoesNot()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.ui->click(dashboard.named("Manage GitHub", QAccessible::Button));
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Manage);
        QQuickItem *panel = dashboard.named("GitHub account", QAccessible::Dialog);
        QVERIFY(panel);

        QTest::mouseClick(dashboard.view.get(), Qt::LeftButton, Qt::NoModifier,
                          panel->mapToScene(QPointF(panel->width() / 2, panel->height() - 8)).toPoint());
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Manage);
        QTest::mouseClick(dashboard.view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);

        dashboard.ui->click(dashboard.named("Your workspace", QAccessible::Button));
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Workspace);
        dashboard.ui->click(dashboard.named("Close dialog", QAccessible::Button));
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
    }

    // The blurred picture behind a dialog exists only while one is open: without it the backdrop keeps no
    // window-sized canvas, which the software scene graph would otherwise hold all the time.
    void theBackdropDrawsOnlyWhileADialogIsOpen()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        const QList<QQuickItem *> backdrops =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("controls::BackdropBlur"));
        QCOMPARE(backdrops.size(), 1);
        const auto drawing = [&] { return backdrops.front()->flags().testFlag(QQuickItem::ItemHasContents); };
        QVERIFY(!drawing());

        dashboard.ui->click(dashboard.named("Your workspace", QAccessible::Button));
        QTRY_VERIFY(drawing());
        dashboard.ui->click(dashboard.named("Close dialog", QAccessible::Button));
        QVERIFY(!drawing());
    }

    void controlKFocusesThePagesSearch()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        // A filter chosen first changes the cards, as a later reload or search does.
        dashboard.ui->click(dashboard.named("Personal", QAccessible::PageTab));
        dashboard.ui->click(dashboard.named("All accounts", QAccessible::PageTab));
        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        QQuickItem *search = dashboard.named("Search accounts", QAccessible::EditableText);
        QCOMPARE(dashboard.focused(), search);
        dashboard.ui->typeHere("hub");
        QCOMPARE(dashboard.state->searchText(), "hub");
        QCOMPARE(dashboard.accountsPage->visibleCount(), 1);
        // The keyboard stays in the field while the cards change under it.
        QSignalSpy reloaded(dashboard.state.get(), &DashboardState::accountsChanged);
        dashboard.state->refresh();
        QTRY_VERIFY(!reloaded.isEmpty());
        dashboard.ui->press(Qt::Key_Backspace);
        QCOMPARE(dashboard.state->searchText(), "hu");

        // A page without a search field: the key does nothing.
        dashboard.ui->click(dashboard.named("Shared access", QAccessible::Button));
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::SharedAccess);
        QQuickItem *before = dashboard.focused();
        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(dashboard.focused(), before);
        QVERIFY(dashboard.named("Shared access", QAccessible::Heading));
    }

    // However far the page was scrolled, Control+K shows the field it gives the keyboard to.
    void controlKBringsTheSearchIntoView_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("search");
        QTest::addRow("accounts") << Page::Accounts << "Search accounts";
        QTest::addRow("credentials") << Page::Credentials << "Search credentials";
    }
    void controlKBringsTheSearchIntoView()
    {
        QFETCH(Page, page);
        QFETCH(QString, search);
        ViewFixture dashboard({1440, 700}, 40);
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(page);
        QTRY_VERIFY(dashboard.named(search, QAccessible::EditableText));
        QQuickItem *field = dashboard.named(search, QAccessible::EditableText);
        QQuickItem *scroller = scrollerOf(field);
        QVERIFY(scroller);
        const auto scrollToEnd = [scroller] {
            scroller->setProperty("contentY", scroller->property("originY").toReal() +
                                                  scroller->property("contentHeight").toReal() +
                                                  scroller->property("bottomMargin").toReal() - scroller->height());
        };
        scrollToEnd();
        QVERIFY(!inView(field));

        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(dashboard.focused(), field);
        QVERIFY(inView(field));

        // Also when the field kept the keyboard while the page was scrolled away from it.
        scrollToEnd();
        QVERIFY(!inView(field));
        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(inView(field));
    }

    // Someone with only a keyboard reaches every card in order, also the cards the grid has not made yet, and
    // sees the whole card as one of its controls takes the keyboard.
    void tabWalksThroughEveryCardInView()
    {
        const int accountCount = 40;
        ViewFixture dashboard({1440, 700}, accountCount);
        QVERIFY(dashboard.view);
        QStringList copyButtons;
        for (const QJsonValue &account : sampleAccounts(accountCount))
            copyButtons << QStringLiteral("Copy %1 code").arg(account[QStringLiteral("name")].toString());
        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);

        const auto walk = [&](Qt::Key key, const QString &until) {
            QStringList reached, hidden;
            for (int stop = 0; stop < 4 * accountCount && dashboard.ui->focusedName() != until; ++stop) {
                QTest::keyClick(dashboard.view.get(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QQuickItem *focused = dashboard.focused();
                if (!focused)
                    break;
                const QString name = UiDriver::nameOf(focused);
                if (name.startsWith(QLatin1String("Copy ")))
                    reached << name;
                if (!inView(cardOf(focused)))
                    hidden << name;
            }
            return std::pair{reached, hidden};
        };
        const auto [forward, hiddenForward] = walk(Qt::Key_Tab, QStringLiteral("Add a new account"));
        QVERIFY2(forward == copyButtons, qPrintable(QStringLiteral("reached ") + forward.join(u", ")));
        QVERIFY2(hiddenForward.isEmpty(), qPrintable(QStringLiteral("out of view: ") + hiddenForward.join(u", ")));

        std::reverse(copyButtons.begin(), copyButtons.end());
        const auto [backward, hiddenBackward] = walk(Qt::Key_Backtab, QStringLiteral("Search accounts"));
        QVERIFY2(backward == copyButtons, qPrintable(QStringLiteral("reached ") + backward.join(u", ")));
        QVERIFY2(hiddenBackward.isEmpty(), qPrintable(QStringLiteral("out of view: ") + hiddenBackward.join(u", ")));

        // Back out of the page before its first control, and in again at that control.
        QQuickItem *grid = dashboard.named("Your accounts", QAccessible::List);
        const auto onPage = [&] { return grid->isAncestorOf(dashboard.focused()); };
        for (int stop = 0; stop < 10 && onPage(); ++stop)
            QTest::keyClick(dashboard.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!onPage());
        QTest::keyClick(dashboard.view.get(), Qt::Key_Tab);
        QVERIFY(onPage());
        QCOMPARE(dashboard.ui->focusedName(), "Add account");
    }

    // Someone who clicked into a card's code to select it goes on from there in the card's own order: Tab to its
    // copy button, Shift+Tab to its menu, not to the cards around it.
    void tabGoesOnFromAClickedCode()
    {
        ViewFixture dashboard({1440, 960}, 3);
        QVERIFY(dashboard.view);
        const QString name = sampleAccounts(3)[1][QStringLiteral("name")].toString();
        QQuickItem *card = cardOf(dashboard.named(QStringLiteral("Copy %1 code").arg(name), QAccessible::Button));
        const QList<QQuickItem *> lines = UiDriver::itemsMadeFrom(card, QStringLiteral("TabularText"));
        QVERIFY(!lines.isEmpty());
        QQuickItem *code = lines.front();

        const QList<std::pair<Qt::Key, QString>> moves{{Qt::Key_Tab, QStringLiteral("Copy %1 code").arg(name)},
                                                       {Qt::Key_Backtab, QStringLiteral("Manage %1").arg(name)}};
        for (const auto &[key, reached] : moves) {
            dashboard.ui->click(code);
            QCOMPARE(dashboard.focused(), code);
            QTest::keyClick(dashboard.view.get(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(dashboard.ui->focusedName(), reached);
        }
    }

    // Tab and Shift+Tab cross between the page and the rail beside it both ways.
    void tabCrossesIntoTheRailAndBack()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        QQuickItem *rail = dashboard.ui->find(QAccessible::Grouping, QStringLiteral("Vault overview"));
        QVERIFY(rail);
        const auto inRail = [&] { return dashboard.focused() && rail->isAncestorOf(dashboard.focused()); };
        dashboard.ui->click(dashboard.named("Search accounts", QAccessible::EditableText));
        for (int stop = 0; stop < 20 && !inRail(); ++stop)
            QTest::keyClick(dashboard.view.get(), Qt::Key_Tab);
        QVERIFY(inRail());
        const QString firstInRail = dashboard.ui->focusedName();

        QTest::keyClick(dashboard.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(!inRail(), qPrintable(dashboard.ui->focusedName()));
        QTest::keyClick(dashboard.view.get(), Qt::Key_Tab);
        QCOMPARE(dashboard.ui->focusedName(), firstInRail);
    }

    // The rail is the body's second column: however tall it grows (an account shared with six people), its foot
    // is reached by the wheel over it and by the keyboard, on a page taller than the rail and on one shorter.
    void theRailScrollsWithTheBody_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addRow("accounts") << Page::Accounts;
        QTest::addRow("activity log, empty") << Page::ActivityLog;
    }
    void theRailScrollsWithTheBody()
    {
        QFETCH(Page, page);
        ViewFixture dashboard({1440, 700});
        QVERIFY(dashboard.view);
        QJsonObject shared = accountJson("a", "GitHub", "123456", later);
        shared["members"] = QJsonArray{"ann@example.com", "bo@example.com", "cy@example.com",
                                       "di@example.com",  "ed@example.com", "flo@example.com"};
        dashboard.answerAccounts({shared});
        dashboard.state->refresh();
        dashboard.state->navigation()->showPage(page);
        QTRY_VERIFY(dashboard.named("ed, 1 shared account", QAccessible::Button));

        const QList<QQuickItem *> bodies =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("DashboardBody"));
        QCOMPARE(bodies.size(), 1);
        const QRectF body = bodies.front()->mapRectToScene(bodies.front()->boundingRect());
        const auto shown = [&](QQuickItem *item) {
            const QRectF area = item->mapRectToScene(item->boundingRect());
            return area.top() > body.top() - 0.5 && area.bottom() < body.bottom() + 0.5;
        };
        QQuickItem *help = dashboard.named("A little help getting started", QAccessible::Button);
        QQuickItem *people = dashboard.named("Shared people", QAccessible::Heading);
        QVERIFY(help && people);
        QVERIFY(!shown(help));

        const QPointF overRail = people->mapToScene(QPointF(people->width() / 2, people->height() / 2));
        // The wheel's notches a tenth of a second apart, as a hand turns it.
        ulong timestamp = 1000;
        for (int notch = 0; notch < 40 && !shown(help); ++notch) {
            QWheelEvent wheel(overRail, dashboard.view->mapToGlobal(overRail), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.setTimestamp(timestamp += 100);
            QCoreApplication::sendEvent(dashboard.view.get(), &wheel);
            QTest::qWait(20);
        }
        QVERIFY2(shown(help), "the wheel over the rail does not reach its foot");

        dashboard.state->navigation()->showPage(Page::Settings);
        dashboard.state->navigation()->showPage(page);
        QTRY_VERIFY(!shown(help));
        QQuickItem *activity = dashboard.named("View activity log", QAccessible::Button);
        QVERIFY(activity);
        // The page left a moment ago goes at the next turn of the event loop, as it has between two key presses.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        activity->forceActiveFocus(Qt::TabFocusReason);
        dashboard.ui->press(Qt::Key_Tab);
        QCOMPARE(dashboard.ui->focusedName(), QStringLiteral("A little help getting started"));
        QVERIFY2(shown(help), "the help button takes the keyboard out of sight");
    }

    // Every page opens at its very top, its heading the body's top padding below the top bar: after a change of
    // page, and when the first accounts arrive under a page already shown.
    void pagesOpenAtTheirTop_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addRow("accounts") << Page::Accounts;
        QTest::addRow("credentials") << Page::Credentials;
        QTest::addRow("shared access") << Page::SharedAccess;
        QTest::addRow("activity log") << Page::ActivityLog;
        QTest::addRow("settings") << Page::Settings;
    }
    void pagesOpenAtTheirTop()
    {
        QFETCH(Page, page);
        const int topPadding = 8;
        ViewFixture dashboard({1440, 700}, 12);
        QVERIFY(dashboard.view);
        const QList<QQuickItem *> bodies =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("DashboardBody"));
        QCOMPARE(bodies.size(), 1);
        const auto headingOffset = [&] {
            const QList<QQuickItem *> headings = UiDriver::itemsMadeFrom(bodies.front(), QStringLiteral("PageHeading"));
            return headings.size() == 1 ? headings.front()->mapToItem(bodies.front(), QPointF()).y() : -1.0;
        };

        dashboard.state->navigation()->showPage(page == Page::Settings ? Page::ActivityLog : Page::Settings);
        dashboard.state->navigation()->showPage(page);
        QTRY_COMPARE(headingOffset(), qreal(topPadding));

        // A sign-in opens the dashboard before its accounts arrive.
        dashboard.services.heldPaths << accountList;
        dashboard.answerAccounts(sampleAccounts(12));
        dashboard.state->refresh();
        QTRY_COMPARE(dashboard.services.heldCount(), 1);
        dashboard.services.release(0);
        QTRY_VERIFY(!dashboard.state->loading());
        QTRY_COMPARE(headingOffset(), qreal(topPadding));
    }

    // The error banner opens below the heading, which stays where it was, at the page's top or scrolled a little.
    void theHeadingStaysWhenTheErrorBannerOpens_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<qreal>("scrolled");
        QTest::addRow("accounts, at the top") << Page::Accounts << 0.0;
        QTest::addRow("accounts, scrolled") << Page::Accounts << 40.0;
        QTest::addRow("shared access, scrolled") << Page::SharedAccess << 40.0;
        QTest::addRow("settings, scrolled") << Page::Settings << 40.0;
    }
    void theHeadingStaysWhenTheErrorBannerOpens()
    {
        QFETCH(Page, page);
        QFETCH(qreal, scrolled);
        ViewFixture dashboard({1440, 700}, 12);
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(page);
        QQuickItem *heading = dashboard.named(dashboard.state->navigation()->pageTitle(), QAccessible::Heading);
        QVERIFY(heading);
        QQuickItem *scroller = scrollerOf(heading);
        scroller->setProperty("contentY", scroller->property("contentY").toReal() + scrolled);
        const qreal before = heading->mapToScene(QPointF()).y();

        dashboard.services.answers.insert(accountList, refusal(500, QStringLiteral("The vault is resting.")));
        dashboard.state->refresh();
        QTRY_VERIFY(dashboard.named("The vault is resting.", QAccessible::AlertMessage));
        // Drawn, so the views have laid out what changed; to half a pixel, as a list rounds its header's place.
        dashboard.view->grabWindow();
        const qreal after = heading->mapToScene(QPointF()).y();
        QVERIFY2(qAbs(after - before) < 0.5, qPrintable(QStringLiteral("from %1 to %2").arg(before).arg(after)));
    }

    // In a vault of 151, a search for the 150th leaves its card first in the grid, and it enters at once, by the
    // dashboard's clock, instead of waiting for its place in the whole vault.
    void aSearchsOnlyMatchEntersAtOnce()
    {
        style::Theme::instance()->setReducedMotion(false);
        const auto reduceAgain = qScopeGuard([] { style::Theme::instance()->setReducedMotion(true); });
        ViewFixture dashboard({1440, 960}, 151);
        QVERIFY(dashboard.view);
        QTRY_COMPARE(dashboard.accountsPage->visibleCount(), 151);
        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        dashboard.ui->typeHere("Service 150");
        QCOMPARE(dashboard.accountsPage->visibleCount(), 1);

        QQuickItem *copy = nullptr;
        QTRY_VERIFY((copy = dashboard.named("Copy Service 150 code", QAccessible::Button)));
        const auto shownOpacity = [&] {
            qreal opacity = 1;
            for (QQuickItem *item = copy; item; item = item->parentItem())
                opacity *= item->opacity();
            return opacity;
        };
        // Its entrance (0.4 s) is under way, and over well before the second its place in the vault would wait.
        QVERIFY(shownOpacity() < 1);
        QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(shownOpacity(), 1.0), 1500);
    }

    // However large the vault, only the cards in and near the view exist: scrolled from end to end, the cards
    // left behind are gone.
    void cardsOutOfViewDoNotStayAlive()
    {
        ViewFixture dashboard({1440, 960}, 1000);
        QVERIFY(dashboard.view);
        QTRY_COMPARE(dashboard.state->accounts().size(), 1000);
        const auto countCards = [&] {
            return UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("AccountCard")).size();
        };
        const QList<QQuickItem *> grids =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("AccountsPageView"));
        const qsizetype atTop = countCards();
        QCOMPARE(grids.size(), 1);
        QVERIFY2(atTop > 0 && atTop < 40, qPrintable(QString::number(atTop)));

        // As a person's scrolling does, which lets the page leave its top.
        QQuickItem *grid = grids.front();
        grid->setProperty("keepsTop", false);
        const auto lastCardShown = [grid] {
            QQuickItem *last = nullptr;
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, last), Q_ARG(int, 999));
            return last != nullptr;
        };
        QTRY_VERIFY(lastCardShown());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qsizetype atEnd = countCards();
        QVERIFY2(atEnd > 0 && atEnd < 40, qPrintable(QString::number(atEnd)));
    }

    // Only the control the keyboard is on has a focus ring: none is kept hidden around every other control, and
    // the ring moves with the keyboard, drawn around the control it reached.
    void onlyTheFocusedControlHasARing()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        const auto ringsDrawn = [&] {
            QList<QQuickItem *> drawn;
            const auto rings = UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("DashFocusRing"));
            for (QQuickItem *ring : rings) {
                for (QQuickItem *item : QList<QQuickItem *>{ring} + ring->childItems()) {
                    if (item->inherits("QQuickRectangle"))
                        drawn.append(item);
                }
            }
            return std::pair{rings.size(), drawn};
        };
        const auto [controls, atRest] = ringsDrawn();
        QVERIFY2(controls > 10, qPrintable(QString::number(controls)));
        QCOMPARE(atRest.size(), 0);

        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        for (const QString &name : {QStringLiteral("Copy GitHub code"), QStringLiteral("Copy Google code")}) {
            for (int stop = 0; stop < 20 && dashboard.ui->focusedName() != name; ++stop)
                QTest::keyClick(dashboard.view.get(), Qt::Key_Tab);
            QCOMPARE(dashboard.ui->focusedName(), name);
            const auto [_, drawn] = ringsDrawn();
            QCOMPARE(drawn.size(), 1);
            QVERIFY(drawn.front()->isVisible());
            QVERIFY(dashboard.focused()->isAncestorOf(drawn.front()));
            const QRectF ring = drawn.front()->mapRectToScene(drawn.front()->boundingRect());
            const QRectF control = dashboard.focused()->mapRectToScene(dashboard.focused()->boundingRect());
            QVERIFY2(ring.contains(control) && ring != control, qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                               .arg(ring.width())
                                                                               .arg(ring.height())
                                                                               .arg(control.width())
                                                                               .arg(control.height())));
        }
    }

    // The dashboard opens on the Accounts page with no dialog: the files of the other pages and of the dialogs
    // are read when each first opens, and each still opens with what it needs.
    void pagesAndDialogsAreReadWhenFirstOpened()
    {
        FilesRead read;
        ViewFixture dashboard({1440, 960}, 2, &read);
        QVERIFY(dashboard.view);
        QVERIFY2(read.names.contains(u"AccountCard.qml"), qPrintable(read.names.join(u", ")));
        const QStringList later{
            "AccessPanelView.qml",       "ManageDialogBody.qml",     "RemoveAccountDialog.qml",
            "WorkspaceDialogBody.qml",   "SecurityDialogBody.qml",   "HelpDialogBody.qml",
            "AccountDeletionDialog.qml", "AddDialogView.qml",        "SettingsPageView.qml",
            "ActivityLogPageView.qml",   "SharedAccessPageView.qml", "ManageCredentialsPageView.qml"};
        for (const QString &name : later)
            QVERIFY2(!read.names.contains(name), qPrintable(name));

        dashboard.state->navigation()->openDialog(Kind::Share, QStringLiteral("a"));
        QTRY_VERIFY(dashboard.named("Share GitHub access", QAccessible::Heading));
        QVERIFY(read.names.contains(u"AccessPanelView.qml"));
        QVERIFY(!read.names.contains(u"ManageDialogBody.qml"));
        dashboard.state->navigation()->closeDialog();
        dashboard.ui->click(dashboard.named("Settings", QAccessible::Button));
        QTRY_VERIFY(dashboard.named("Settings", QAccessible::Heading));
        QVERIFY(read.names.contains(u"SettingsPageView.qml"));
        QVERIFY(!read.names.contains(u"ActivityLogPageView.qml"));
    }

    // The Accounts page makes what it shows and no more: a card its owner alone has holds no hidden share
    // button, and the error banner is made for an error and goes with it.
    void whatTheAccountsPageDoesNotShowIsNotMade()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        QQuickItem *content = dashboard.view->contentItem();
        const QList<QQuickItem *> cards = UiDriver::itemsMadeFrom(content, QStringLiteral("AccountCard"));
        QCOMPARE(cards.size(), 2);
        for (QQuickItem *card : cards) {
            QCOMPARE(UiDriver::itemsMadeFrom(card, QStringLiteral("DashIconButton")).size(), 2);
            QVERIFY(textsShownIn(card).contains(u"Only you"));
        }

        const auto banners = [&] { return UiDriver::itemsMadeFrom(content, QStringLiteral("AccountsErrorBanner")); };
        QCOMPARE(banners().size(), 0);
        dashboard.services.answers.insert(accountList, refusal(500, QStringLiteral("The vault is resting.")));
        dashboard.state->refresh();
        QTRY_VERIFY(dashboard.named("The vault is resting.", QAccessible::AlertMessage));
        QCOMPARE(banners().size(), 1);
        dashboard.answerAccounts(sampleAccounts(2));
        dashboard.state->refresh();
        QTRY_COMPARE(banners().size(), 0);
        QVERIFY(!dashboard.named("The vault is resting.", QAccessible::AlertMessage));
    }

    // While the window is minimised nothing is drawn, not even where a display leaves it mapped: the seconds,
    // the bars, a reload's new codes and its loading state all wait; on its return it shows the present.
    void nothingMovesWhileTheWindowIsMinimised()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        // The cards are the grid's delegates: they hang in the item tree, not below the root as QObjects.
        const auto shown = [&] {
            QStringList seen;
            std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
                if (QString::fromLatin1(item->metaObject()->className()).startsWith(u"TabularText"))
                    seen << item->property("text").toString();
                for (QObject *child : item->children())
                    if (const auto *bars = qobject_cast<vault::CountdownMotion *>(child))
                        seen << QString::number(bars->fraction(), 'f', 2);
                for (QQuickItem *child : item->childItems())
                    visit(child);
            };
            visit(dashboard.view->contentItem());
            return seen;
        };
        const QStringList before{"0.67", "123 456", "20s", "654 321", "20s"};
        QTRY_COMPARE(shown(), before);

        QVERIFY(dashboard.view->rootObject()->property("drawing").toBool());
        dashboard.view->showMinimized();
        QTRY_VERIFY(!dashboard.view->rootObject()->property("drawing").toBool());
        QVERIFY(handledAnUpdateRequest(*dashboard.view)); // what the minimising itself drew
        int frames = 0;
        connect(dashboard.view.get(), &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        dashboard.clock.advance(3000);
        QJsonArray renewed = sampleAccounts(2);
        renewed[0] = accountJson("a", "GitHub", "111222", later);
        dashboard.answerAccounts(renewed);
        dashboard.state->refresh();
        QTRY_COMPARE(dashboard.state->accounts().value(0).code, std::optional<QString>(QStringLiteral("111222")));
        QVERIFY(handledAnUpdateRequest(*dashboard.view));
        QCOMPARE(frames, 0);
        QCOMPARE(shown(), before);

        dashboard.view->showNormal();
        QTRY_COMPARE(shown(), QStringList({"0.57", "111 222", "17s", "654 321", "17s"}));
    }

    // While the new account is being saved, nothing of its form can be changed.
    void theAddFormIsLockedWhileSaving()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.services.heldPaths << QStringLiteral("/accounts");
        dashboard.state->navigation()->openDialog(Kind::Add);
        QTRY_VERIFY(dashboard.named("Enter setup key manually", QAccessible::Button));
        dashboard.ui->click(dashboard.named("Enter setup key manually", QAccessible::Button));
        QTRY_VERIFY(dashboard.named("Service or platform", QAccessible::EditableText));
        dashboard.ui->type(dashboard.named("Service or platform", QAccessible::EditableText), "Example");
        dashboard.ui->type(dashboard.named("Username, email, or account label", QAccessible::EditableText), "ada");
        dashboard.ui->type(dashboard.named("Authenticator setup key", QAccessible::EditableText), "JBSWY3DPEHPK3PXP");
        dashboard.ui->click(dashboard.named("Save authenticator", QAccessible::Button));
        QTRY_COMPARE(dashboard.services.heldCount(), 1);

        QStringList changeable;
        for (const auto &[role, name] : {std::pair{QAccessible::EditableText, "Service or platform"},
                                         {QAccessible::EditableText, "Username, email, or account label"},
                                         {QAccessible::EditableText, "Authenticator setup key"},
                                         {QAccessible::ComboBox, "Collection"},
                                         {QAccessible::Button, "Scan another QR"},
                                         {QAccessible::Button, "Saving…"}}) {
            QQuickItem *control = dashboard.named(name, role);
            if (!control || control->isEnabled())
                changeable << name;
        }
        QVERIFY2(changeable.isEmpty(), qPrintable(QStringLiteral("still changeable: ") + changeable.join(u", ")));
        dashboard.services.release(0);
    }

    // The button pressed by keyboard leaves with its view; the keyboard goes on into the view that comes, so
    // what is typed next lands there.
    void switchingTheAddDialogsViewKeepsTheKeyboardInIt()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Add);
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Close dialog"));
        dashboard.named("Enter setup key manually", QAccessible::Button)->forceActiveFocus(Qt::TabFocusReason);
        dashboard.ui->press(Qt::Key_Space);
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Service or platform"));
        dashboard.ui->typeHere("Acme");
        QCOMPARE(dashboard.adder->dialog()->form()->name(), QStringLiteral("Acme"));

        dashboard.named("Scan another QR", QAccessible::Button)->forceActiveFocus(Qt::TabFocusReason);
        dashboard.ui->press(Qt::Key_Return);
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Use camera"));
    }

    // The service suggestions open for a name with something in it, never for spaces, and a click beside them
    // goes where it lands: the login typed next is the login, not more of the name.
    void theServiceSuggestionsPickOnlyWhenChosen()
    {
        // Also a choice from the list goes without a word from the engine.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Add);
        QTRY_VERIFY(dashboard.named("Enter setup key manually", QAccessible::Button));
        dashboard.ui->click(dashboard.named("Enter setup key manually", QAccessible::Button));
        QTRY_VERIFY(dashboard.named("Service or platform", QAccessible::EditableText));
        QQuickItem *name = dashboard.named("Service or platform", QAccessible::EditableText);
        QQuickItem *login = dashboard.named("Username, email, or account label", QAccessible::EditableText);
        QQuickItem *key = dashboard.named("Authenticator setup key", QAccessible::EditableText);
        vault::SetupFormModel *form = dashboard.adder->dialog()->form();
        const auto offered = [&] { return dashboard.ui->shows(QAccessible::ListItem, "Microsoft"); };

        dashboard.ui->type(name, "   ");
        QVERIFY(!offered());
        dashboard.ui->type(login, "me@x.io");
        QCOMPARE(form->name(), "   ");
        QCOMPARE(form->login(), "me@x.io");

        dashboard.ui->type(name, "mi");
        QTRY_VERIFY(offered());
        dashboard.ui->type(key, "JBSWY3DPEHPK3PXP");
        QCOMPARE(form->name(), "   mi");
        QCOMPARE(form->secret(), "JBSWY3DPEHPK3PXP");
        QTRY_VERIFY(!offered());

        // Chosen from the list, a suggestion replaces the name.
        dashboard.ui->type(name, "c");
        QTRY_VERIFY(offered());
        dashboard.ui->click(dashboard.ui->find(QAccessible::ListItem, "Microsoft"));
        QCOMPARE(form->name(), "Microsoft");
    }

    // A chosen picture meets its checks in turn, and the first it fails says what to do instead, in the dialog,
    // which stays on its scan view.
    void aChosenPictureIsRefusedByTheFirstCheckItFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString wrongFile = QStringLiteral("Choose a PNG, JPEG, WebP, GIF, or BMP image smaller than 15 MB.");
        const QString unreadable =
            QStringLiteral("This image could not be opened. Try a clear PNG or JPEG of the QR code.");
        const QByteArray code =
            encoded(qrCode(QStringLiteral("otpauth://totp/Acme:ada?secret=JBSWY3DPEHPK3PXP")), "PNG");
        const QByteArray jpeg =
            encoded(qrCode(QStringLiteral("otpauth://totp/Acme:ada?secret=JBSWY3DPEHPK3PXP")), "JPEG", 95);
        QImage blank(200, 200, QImage::Format_Grayscale8);
        blank.fill(255);

        QTest::addRow("not an image") << "key.txt" << QByteArray("otpauth://totp/Acme?secret=JBSWY3DPEHPK3PXP")
                                      << wrongFile;
        QTest::addRow("over 15 MB") << "large.png" << code + QByteArray(15 * 1024 * 1024, '\0') << wrongFile;
        QTest::addRow("empty") << "empty.png" << QByteArray() << unreadable;
        QTest::addRow("truncated JPEG") << "cut.jpg" << jpeg.left(jpeg.size() * 3 / 4) << unreadable;
        QTest::addRow("over 40,000,000 pixels")
            << "huge.png" << pngDeclaring(8000, 5001)
            << QStringLiteral("This image is too large. Crop it to the QR code and try again.");
        QTest::addRow("no code") << "blank.png" << encoded(blank, "PNG")
                                 << QStringLiteral("No QR code found. Try a sharper, tightly cropped image or enter "
                                                   "the key manually.");
        QTest::addRow("a web address") << "site.png" << encoded(qrCode(QStringLiteral("https://example.com/")), "PNG")
                                       << QStringLiteral("This is not a valid authenticator QR code. Scan an otpauth "
                                                         "setup QR or enter its key manually.");
    }
    void aChosenPictureIsRefusedByTheFirstCheckItFails()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Add);
        QTRY_VERIFY(dashboard.named("Import QR image", QAccessible::Button));

        dashboard.adder->dialog()->importImage(QUrl::fromLocalFile(file.fileName()));
        QTRY_VERIFY2(dashboard.named(message, QAccessible::AlertMessage),
                     qPrintable(QStringLiteral("the dialog says: ") + dashboard.adder->dialog()->error()));
        QVERIFY(dashboard.named("Import QR image", QAccessible::Button));
        QVERIFY(dashboard.named("Use camera", QAccessible::Button));
    }

    // The hint beside the search names the key the shortcut takes here (macOS has its own).
    void theSearchHintNamesTheControlKey()
    {
#ifdef Q_OS_MACOS
        QSKIP("macOS names the Command key");
#endif
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        QQuickItem *field = dashboard.named("Search accounts", QAccessible::EditableText);
        QVERIFY(field);
        QCOMPARE(textsShownIn(field->parentItem()), QStringList({"Ctrl K"}));
    }

    void theDockNavigates()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        for (const auto &[name, page] : {std::pair{"Settings", Navigation::Page::Settings},
                                         {"Activity log", Navigation::Page::ActivityLog},
                                         {"Manage credentials", Navigation::Page::Credentials},
                                         {"Accounts", Navigation::Page::Accounts}}) {
            dashboard.ui->click(dashboard.named(name, QAccessible::Button));
            QCOMPARE(dashboard.state->navigation()->page(), page);
        }
        QCOMPARE(dashboard.ui->findAll(QAccessible::Button, "Add account").size(), 3);
        dashboard.ui->click(dashboard.ui->findAll(QAccessible::Button, "Add account").last());
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Add);
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Accounts);
        QVERIFY(dashboard.named("App navigation", QAccessible::ToolBar));
    }

    void returnAndEnterPressEveryButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Navigation::Page>("page");
        QTest::addColumn<Kind>("dialog");
        QTest::addColumn<QString>("clipboard");
        const auto accounts = Navigation::Page::Accounts;
        QTest::addRow("dock") << "Settings" << Navigation::Page::Settings << Kind::None << "";
        QTest::addRow("card's copy") << "Copy GitHub code" << accounts << Kind::None << "123456";
        QTest::addRow("add card") << "Add a new account" << accounts << Kind::Add << "";
        QTest::addRow("top bar avatar") << "Your workspace" << accounts << Kind::Workspace << "";
        QTest::addRow("text button") << "View activity log" << Navigation::Page::ActivityLog << Kind::None << "";
        QTest::addRow("framed text button") << "A little help getting started" << accounts << Kind::Help << "";
    }

    void returnAndEnterPressEveryButton()
    {
        QFETCH(QString, button);
        QFETCH(Navigation::Page, page);
        QFETCH(Kind, dialog);
        QFETCH(QString, clipboard);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            ViewFixture dashboard;
            QVERIFY(dashboard.view);
            QQuickItem *item = dashboard.named(button, QAccessible::Button);
            QVERIFY(item);
            item->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(dashboard.view.get(), key);
            QCOMPARE(dashboard.state->navigation()->page(), page);
            QCOMPARE(dashboard.state->navigation()->dialog(), dialog);
            QCOMPARE(dashboard.services.clipboard, clipboard);
        }
    }

    void aButtonInADialogPressesWithReturn()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Help);
        QQuickItem *close = dashboard.named("Close dialog", QAccessible::Button);
        QVERIFY(close);
        close->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(dashboard.view.get(), Qt::Key_Return);
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
    }

    // A shown code can be picked out with the pointer and copied with Control+C, as the toast after a failed copy
    // tells a person to do; the copy button still copies the digits alone.
    void aShownCodeCanBeSelectedAndCopied()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        QQuickWindow *window = dashboard.view.get();
        QQuickItem *code = dashboard.named("123 456", QAccessible::StaticText);
        QVERIFY(code);
        const auto across = [code](qreal fraction) {
            return code->mapToScene(QPointF(code->width() * fraction, code->height() / 2)).toPoint();
        };
        const auto copy = [window] { QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier); };

        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, across(0.5));
        copy();
        QCOMPARE(dashboard.services.clipboard, "123 456");

        // Dragged from the start to past the third digit's middle.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, across(0.01));
        QTest::mouseMove(window, across(0.25));
        QTest::mouseMove(window, across(0.45));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, across(0.45));
        copy();
        QCOMPARE(dashboard.services.clipboard, "123");

        dashboard.ui->click(dashboard.named("Copy GitHub code", QAccessible::Button));
        QCOMPARE(dashboard.services.clipboard, "123456");
        // The selection has gone with the keyboard.
        copy();
        QCOMPARE(dashboard.services.clipboard, "123456");
        QTRY_VERIFY(dashboard.named("Code copied", QAccessible::StatusBar));
    }

    void codesKeepTheirWidthWhateverTheirDigits()
    {
        DashboardFixture fixture;
        fixture.answerAccounts(
            {accountJson("a", "GitHub", "111111", later), accountJson("b", "Google", "808080", later)});
        fixture.open();
        const auto view = showDashboard(fixture.state.get(), fixture.accountsPage.get(), {1440, 960});
        QVERIFY(view);
        const UiDriver ui(view.get());
        QTRY_VERIFY(ui.shows(QAccessible::StaticText, "111 111"));
        QQuickItem *ones = ui.find(QAccessible::StaticText, "111 111");
        QQuickItem *eights = ui.find(QAccessible::StaticText, "808 080");
        QVERIFY(eights);
        QCOMPARE(ones->width(), eights->width());
    }

    void theToastStaysClearOfTheDock_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addRow("smallest window") << QSize(850, 650);
        QTest::addRow("default window") << QSize(1440, 960);
    }

    void theToastStaysClearOfTheDock()
    {
        QFETCH(QSize, size);
        ViewFixture dashboard(size);
        QVERIFY(dashboard.view);
        dashboard.state->toast()->show("Code copied");
        QQuickItem *toast = dashboard.named("Code copied", QAccessible::StatusBar);
        QQuickItem *dock = dashboard.named("App navigation", QAccessible::ToolBar);
        QVERIFY(toast && dock);
        QVERIFY(toast->mapToScene(QPointF(0, toast->height())).y() < dock->mapToScene(QPointF(0, 0)).y());
        QVERIFY(toast->z() >= 0);
    }

    void widthBands_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("searchBelowTabs");
        QTest::addColumn<bool>("brandShown");
        QTest::addColumn<bool>("addCardInGrid");
        QTest::addColumn<bool>("railStacked");
        QTest::addRow("850") << 850 << 2 << false << false << true << true;
        QTest::addRow("900") << 900 << 2 << false << false << true << true;
        QTest::addRow("1150") << 1150 << 2 << true << false << true << false;
        QTest::addRow("1151") << 1151 << 2 << false << true << true << false;
        QTest::addRow("1250") << 1250 << 3 << false << true << false << false;
        QTest::addRow("1650") << 1650 << 3 << false << true << false << false;
    }

    void widthBands()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(bool, searchBelowTabs);
        QFETCH(bool, brandShown);
        QFETCH(bool, addCardInGrid);
        QFETCH(bool, railStacked);
        ViewFixture dashboard({width, 900});
        QVERIFY(dashboard.view);

        auto *grid = dashboard.named("Your accounts", QAccessible::List);
        QVERIFY(grid);
        // Counted as the view counts them, in the width inside its margins (the rail's column lies in the right one).
        const qreal cellWidth = grid->property("cellWidth").toReal();
        const qreal inside =
            grid->width() - grid->property("leftMargin").toReal() - grid->property("rightMargin").toReal();
        QCOMPARE(qFloor(inside / cellWidth), columns);

        QQuickItem *search = dashboard.named("Search accounts", QAccessible::EditableText);
        QQuickItem *tabs = dashboard.named("Filter accounts", QAccessible::PageTabList);
        const qreal searchTop = search->mapToScene(QPointF(0, 0)).y();
        const qreal tabsBottom = tabs->mapToScene(QPointF(0, tabs->height())).y();
        QCOMPARE(searchTop > tabsBottom, searchBelowTabs);

        QCOMPARE(dashboard.named("Orvane accounts", QAccessible::Link) != nullptr, brandShown);
        QCOMPARE(dashboard.accountsPage->cards()->addCardInGrid(), addCardInGrid);
        QVERIFY(dashboard.named("Add a new account", QAccessible::Button));

        // One rail, in the place the width picks: the other place holds none, not even a hidden one.
        const QList<QQuickItem *> rails =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("DashboardRail"));
        QCOMPARE(rails.size(), 1);
        QCOMPARE(rails.front()->property("stacked").toBool(), railStacked);
        QVERIFY(rails.front()->isVisible());
    }
};

QTEST_MAIN(TestDashboardView)
#include "tst_dashboardview.moc"
