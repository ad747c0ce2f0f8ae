// SPDX-License-Identifier: GPL-3.0-or-later
// The Manage credentials page's QML on a fake API, driven by accessible names: the owner's panel, a reader's
// panel, the access panel of a shared account without credentials, the search and the grid's columns.

#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QQuickView>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Drives the credentials page in a window of its own against canned answers keyed by path, and
// reads the outcome back from accessible names, item properties, recorded requests and the
// fixture's clipboard. A test builds a CredentialsView, which sets the answers, opens the
// dashboard and clicks through to the page. The test must check the view before it uses the
// driver, which stays empty when no view came up. Answers can be replaced midway, before the click
// that makes the page ask for them. Where a reply may still be on its way, the QTRY_ macros keep
// the event loop running until the check holds or times out.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;

namespace {

const qint64 later = minuteStart + 60'000;

// The flags go in last, and insert replaces a key that is already there, so a flag wins over
// whatever accountJson wrote under the same name.
QJsonObject account(const QString &id, const QString &name, const QJsonObject &flags = {})
{
    QJsonObject entry = accountJson(id, name, QStringLiteral("123456"), later);
    for (auto flag = flags.begin(); flag != flags.end(); ++flag)
        entry.insert(flag.key(), flag.value());
    return entry;
}

// The three strings sit one level down, under "credentials". An account with nothing stored
// answers with null under that same key, as the constructor below does for account "a".
QJsonObject storedReply(const QString &username, const QString &password, const QString &notes)
{
    return {{"credentials", QJsonObject{{"username", username}, {"password", password}, {"notes", notes}}}};
}

// A shared account needs all three flags to stand for a reader. Slack below gets "shared" alone,
// and that leads to the access panel instead of the fields.
const QJsonObject readable{{"shared", true}, {"canViewCredentials", true}, {"hasCredentials", true}};

struct CredentialsView : DashboardFixture
{
    // Declared before the driver, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the driver goes first, then the view, and the fixture's state that the
    // view shows goes last.
    std::unique_ptr<QQuickView> view;
    std::optional<UiDriver> ui;

    // A constructor cannot end the test that runs it, so a missing view just leaves the driver
    // empty, and the test has to begin with QVERIFY(page.view).
    explicit CredentialsView(QSize size = {1440, 960})
    {
        // The answers are in place before open() and before the click on the page's button, so
        // nothing the page loads finds an answer missing. The three accounts cover the owner, a
        // reader, and a member without credentials.
        answerAccounts(
            {account("a", "GitHub"), account("r", "Figma", readable), account("t", "Slack", {{"shared", true}})});
        services.answers.insert("/accounts/a/credentials", QJsonValue(QJsonObject{{"credentials", QJsonValue::Null}}));
        services.answers.insert("/accounts/r/credentials", QJsonValue(storedReply("team", "secret", "Shared PIN")));
        open();
        view = showDashboard(state.get(), accountsPage.get(), size);
        if (!view)
            return;
        ui.emplace(view.get());
        ui->click(ui->find(QAccessible::Button, "Manage credentials"));
    }

    // Gives null when nothing with that name is found, so a test writes !button(...) to check that
    // a control is absent.
    QQuickItem *button(const QString &name) const { return ui->find(QAccessible::Button, name); }
    QQuickItem *field(const QString &name) const { return ui->find(QAccessible::EditableText, name); }
    bool showsText(const QString &text) const { return ui->shows(QAccessible::StaticText, text); }
};

/// What shows of `item` in the window: its area cut to every clipping item around it. (A text item's bounding
/// rectangle is that of its text, so the areas are the items' own sizes.)
QRectF shownArea(QQuickItem *item)
{
    QRectF area = item->mapRectToScene(QRectF(QPointF(), item->size()));
    // The walk starts at the parent, so a clip set on the item itself does not count. All
    // rectangles are in scene coordinates, which lets them be intersected directly: a field 2000
    // high inside a clipping parent 100 high leaves at most 100.
    for (QQuickItem *around = item->parentItem(); around; around = around->parentItem()) {
        // A parent that does not clip lets its children draw outside it, so its size must not cut
        // the area.
        if (around->clip())
            area &= around->mapRectToScene(QRectF(QPointF(), around->size()));
    }
    return area;
}

// An item without an accessible interface, or one that is not checkable, counts as unchecked. A
// plain button that merely has the right name therefore fails the check.
bool isChecked(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible && accessible->state().checkable && accessible->state().checked;
}

} // namespace

class TestCredentialsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fonts and theme belong to the whole process, so setting them once covers all the tests
        // below.
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
    }

    // Qt Test drops the warning patterns when a test function ends, so they are set here, before
    // each function and data row, and not once in initTestCase. The pattern matches any message
    // with at least one character.
    void init()
    {
        // A binding that fails or a type that does not load is a fault a person would see.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }

    void theOwnerSavesAndIsAskedBeforeRemoval()
    {
        CredentialsView page;
        QVERIFY(page.view);
        page.ui->click(page.button("GitHub"));
        QVERIFY(page.ui->shows(QAccessible::Heading, "GitHub"));
        QVERIFY(page.showsText("Owner"));
        QVERIFY(page.button("Manage shared access and requests"));
        QVERIFY(!page.button("Remove credentials"));
        // With no password in the field there is nothing to copy. Typing one is enough to enable
        // the button, as checked below, before anything is saved.
        QVERIFY(!page.button("Copy password")->isEnabled());

        page.ui->type(page.field("Username or email"), "ann");
        page.ui->type(page.field("Password"), "pw 1");
        page.ui->type(page.field("Notes"), "pin");
        QVERIFY(page.button("Copy password")->isEnabled());
        QCOMPARE(page.field("Password")->property("echoMode").toInt(), 2); // TextInput.Password
        // The toggle changes its name with its state, so from here on it has to be looked up as
        // "Hide password".
        page.ui->click(page.button("Show password"));
        QVERIFY(isChecked(page.button("Hide password")));
        QCOMPARE(page.field("Password")->property("echoMode").toInt(), 0); // TextInput.Normal

        // Both answers change before the click on Save. Whatever the page reads again after the
        // save then agrees with it, where the old answers would still say that nothing is stored.
        page.answerAccounts({account("a", "GitHub", {{"hasCredentials", true}}), account("r", "Figma", readable),
                             account("t", "Slack", {{"shared", true}})});
        page.services.answers.insert("/accounts/a/credentials", QJsonValue(storedReply("ann", "pw 1", "pin")));
        page.ui->click(page.button("Save credentials"));
        // The list of requests also holds those that loaded the page, so the save is picked out by
        // its method.
        const auto post = std::find_if(page.services.requests.begin(), page.services.requests.end(),
                                       [](const auto &request) { return request.method == api::HttpMethod::Post; });
        QVERIFY(post != page.services.requests.end());
        // Comparing the whole object also catches an extra field, and shows that the inner space
        // of "pw 1" is sent as typed.
        QCOMPARE(post->json(), (QJsonObject{{"username", "ann"}, {"password", "pw 1"}, {"notes", "pin"}}));
        QTRY_VERIFY(page.ui->shows(QAccessible::StatusBar, "Credentials saved securely"));
        // The password was visible when Save was clicked; the button's name shows that it is
        // hidden again afterwards.
        QVERIFY(page.button("Show password"));
        QCOMPARE(page.field("Notes")->property("text").toString(), "pin");

        // The first click only asks. "Delete credentials" is the button that confirms, and Cancel
        // must bring back the panel as it was.
        page.ui->click(page.button("Remove credentials"));
        QVERIFY(page.showsText("Delete the saved credentials and revoke all credential access? Verification codes "
                               "will remain."));
        QVERIFY(page.button("Delete credentials"));
        page.ui->click(page.button("Cancel"));
        QVERIFY(page.button("Remove credentials"));
        QVERIFY(!page.button("Delete credentials"));
    }

    void aReaderReadsAndCopies()
    {
        CredentialsView page;
        QVERIFY(page.view);
        page.ui->click(page.button("Figma"));
        QVERIFY(page.showsText("Read-only"));
        // Waits for the stored values to arrive. The checks that follow rely on them, above all
        // the copy.
        QTRY_COMPARE(page.field("Username or email")->property("text").toString(), "team");
        for (const QString name : {"Username or email", "Password", "Notes"})
            QVERIFY2(page.field(name)->property("readOnly").toBool(), qPrintable(name));
        // A reader may not change anything, so the buttons must be absent and not merely disabled.
        QVERIFY(!page.button("Save credentials"));
        QVERIFY(!page.button("Remove credentials"));
        QVERIFY(page.showsText("The owner manages these credentials and who can access them."));

        QVERIFY(page.button("Copy password")->isEnabled());
        page.ui->click(page.button("Copy password"));
        // The stored password is copied although "Show password" was never clicked, so copying
        // does not depend on revealing it.
        QCOMPARE(page.services.clipboard, "secret");
        QVERIFY(page.ui->shows(QAccessible::StatusBar, "Password copied"));
    }

    // Notes show four lines, however long: the rest scrolls inside the field, and what follows stays in place.
    void longNotesScrollInsideTheirField_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("path");
        QTest::addRow("owner") << "GitHub"
                               << "/accounts/a/credentials";
        QTest::addRow("reader") << "Figma"
                                << "/accounts/r/credentials";
    }
    void longNotesScrollInsideTheirField()
    {
        QFETCH(QString, card);
        QFETCH(QString, path);
        // Returns the page even when its view is missing, because QVERIFY cannot be used in a
        // lambda that returns a value; the caller checks both views.
        const auto showNotes = [&](const QString &notes) {
            // Tall enough for the whole of the field to show on the page, however long it grew.
            auto page = std::make_unique<CredentialsView>(QSize(1440, 2000));
            if (!page->view)
                return page;
            // Replaces the fixture's answer after the page is built but before the card is
            // clicked, which is when the account's credentials are needed.
            page->services.answers.insert(path, QJsonValue(storedReply("ann", "pw", notes)));
            page->ui->click(page->button(card));
            return page;
        };
        QString longNotes;
        // A line has 37 to 39 characters with its newline. The loop goes on while the text is
        // shorter than 3960, so the last line added can take it to 3998 at most. In fact it stops
        // after 105 lines with 3985 characters, just below 4000.
        for (int line = 0; longNotes.size() < 4000 - 40; ++line)
            longNotes += QStringLiteral("Line %1 of the notes, kept for later.\n").arg(line);
        const auto shortPage = showNotes(QStringLiteral("pin"));
        const auto longPage = showNotes(longNotes);
        QVERIFY(shortPage->view && longPage->view);
        QQuickItem *shortField = shortPage->field("Notes");
        QQuickItem *longField = longPage->field("Notes");
        QVERIFY(shortField && longField);
        QCOMPARE(longField->property("text").toString(), longNotes);
        // Compares what is visible and not the items' own heights, since the text item may grow
        // with its text while the area around it clips.
        QCOMPARE(shownArea(longField).height(), shownArea(shortField).height());

        // The end of the text comes into view inside the field.
        longField->forceActiveFocus(Qt::TabFocusReason);
        // Ctrl+End goes to the item with active focus, hence the forced focus above. It moves the
        // cursor to the end of the text, and the field has to scroll along.
        QTest::keyClick(longPage->view.get(), Qt::Key_End, Qt::ControlModifier);
        const QRectF cursor = longField->mapRectToScene(longField->property("cursorRectangle").toRectF());
        // Half a unit of slack on each side absorbs rounding; beyond that the whole cursor
        // rectangle must lie in the visible part.
        QVERIFY2(shownArea(longField).adjusted(-0.5, -0.5, 0.5, 0.5).contains(cursor),
                 "the end of the notes stays out of sight");
    }

    void aSharedAccountWithoutCredentialsShowsItsAccessPanel()
    {
        CredentialsView page;
        QVERIFY(page.view);
        page.ui->click(page.button("Slack"));
        QTRY_VERIFY(page.button("Request credentials"));
        QVERIFY(!page.field("Password"));
        // The account list already says there is nothing to read, so the page must not ask for the
        // credentials at all.
        QCOMPARE(page.services.countOf("/accounts/t/credentials"), 0);
    }

    void theSearchLastsWhileThePageShows()
    {
        CredentialsView page;
        QVERIFY(page.view);
        QTest::keyClick(page.view.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(page.view->activeFocusItem(), page.field("Search credentials"));
        // Types into whatever has focus, so this also proves that the shortcut made the search
        // field ready for input.
        page.ui->typeHere("fig");
        QVERIFY(page.button("Figma"));
        QVERIFY(!page.button("GitHub"));

        page.ui->click(page.button("Figma"));
        // Going back from an account to the grid stays on the same page, so the search text must
        // survive it.
        page.ui->click(page.button("All credentials"));
        QCOMPARE(page.field("Search credentials")->property("text").toString(), "fig");
        page.ui->type(page.field("Search credentials"), "zzz");
        QVERIFY(page.showsText("No credentials match your search."));

        // Entering the page again starts from an empty search.
        page.ui->click(page.ui->find(QAccessible::Button, "Accounts"));
        page.ui->click(page.ui->find(QAccessible::Button, "Manage credentials"));
        QCOMPARE(page.field("Search credentials")->property("text").toString(), "");
        QVERIFY(page.button("GitHub"));
    }

    void theGridNarrowsToOneColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneColumn");
        // The two rows stand on either side of the limit: 900 is the last width with one column,
        // 901 the first with more.
        QTest::addRow("900") << 900 << true;
        QTest::addRow("901") << 901 << false;
    }

    void theGridNarrowsToOneColumn()
    {
        QFETCH(int, width);
        QFETCH(bool, oneColumn);
        CredentialsView page({width, 900});
        QVERIFY(page.view);
        const QQuickItem *first = page.button("GitHub");
        const QQuickItem *second = page.button("Figma");
        QVERIFY(first && second);
        // GitHub and Figma come first and second in the account list, so they are neighbours in
        // the grid. Equal left edges mean that one is below the other; with more columns the
        // second card moves to the right.
        const bool stacked = first->mapToScene({0, 0}).x() == second->mapToScene({0, 0}).x();
        QCOMPARE(stacked, oneColumn);
    }
};

QTEST_MAIN(TestCredentialsView)
#include "tst_credentialsview.moc"
