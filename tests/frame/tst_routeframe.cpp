// SPDX-License-Identifier: GPL-3.0-or-later
#include "dashboardfixture.h"
#include "fakedashboardservices.h"
#include "fakesigninservices.h"
#include "frame/routeframe.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using frame::RouteFrame;
using View = RouteFrame::View;

namespace {

// Only the verified flag varies. Uid and email are the same for each session made here, so checks
// on the email show that a session arrived, not which one.
api::SessionUser person(bool verified)
{
    api::SessionUser user;
    user.uid = QStringLiteral("uid-1");
    user.email = QStringLiteral("ada@example.com");
    user.emailVerified = verified;
    return user;
}

/// A restore that answers at once with `outcome`.
RouteFrame::SessionRestorer answering(core::Result<api::SessionUser> outcome)
{
    // The coroutine reads `outcome` from the closure, not from its own frame, so the closure has
    // to live while it runs. With no co_await in the body it is done before the call returns.
    return [outcome]() -> QCoro::Task<core::Result<api::SessionUser>> { co_return outcome; };
}

// An empty status stands for a failure that brought no HTTP answer, as in the transport row of
// restoreFailures_data.
core::AppError failure(const QString &message, std::optional<int> status)
{
    return {message, status, std::nullopt};
}

/// Opens real dashboards over `services`, noting whose. Their clock stands ten seconds into a code period: on
/// the wall clock, a vault opened in the first second of a period would start its second load at once.
RouteFrame::DashboardFactory dashboards(testsupport::FakeDashboardServices &services, QStringList &openedFor)
{
    // Static because the lambda runs after this function has returned and uses the clock without
    // capturing it. The tests that open vaults share this one clock.
    static testsupport::FakeTimekeeper clock(testsupport::atSecond(10));
    // Both references are kept for as long as the frame can open vaults, so a test declares
    // `services` and `openedFor` before its frame.
    return [&services, &openedFor](api::SessionUser session, std::function<void()> exit) {
        // Noted before the next line moves `session` away; afterwards the email could be empty.
        openedFor << session.email;
        return new vault::Dashboard(services, std::move(session), std::move(exit), clock);
    };
}

/// A restore that waits until the test releases it.
struct HeldRestore
{
    QObject gate;
    // The default is "nobody signed in". It is read only when the coroutine resumes, so a test may
    // replace it at any point before release().
    core::Result<api::SessionUser> outcome = tl::unexpected(failure("Sign in again to continue.", 401));

    // The task reaches back into this object through `this`, so the HeldRestore has to outlive the
    // wait. Tests declare it before the frame that uses it.
    RouteFrame::SessionRestorer restorer()
    {
        return [this]() -> QCoro::Task<core::Result<api::SessionUser>> {
            // A signal sent before this wait begins is lost, so release() has to come after the
            // frame's start().
            co_await qCoro(&gate, &QObject::objectNameChanged);
            co_return outcome;
        };
    }
    // Works once: setting the same name again changes nothing and so sends no signal.
    void release() { gate.setObjectName(QStringLiteral("released")); }
};

} // namespace

// Each test builds a RouteFrame from a URL fragment and a fake session restore, calls start(),
// waits until the restore has landed, and then reads route, view and title or moves on with
// navigate(), back() and forward(). Factories for sign-in pages and vaults are passed only where
// the test looks at those objects; without them the frame still reports its routes and views.
class TestRouteFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsLoadingThenRedirects_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<int>("session"); // 0 none, 1 unverified, 2 verified
        QTest::addColumn<QString>("route");
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("title");
        QTest::addRow("empty fragment, nobody") << "" << 0 << "/login" << View::SignIn << "Sign in — Orvane";
        // "/" is not a place of its own: with a verified session it becomes "/dashboard", and with
        // nobody signed in "/login".
        QTest::addRow("root, verified") << "#/" << 2 << "/dashboard" << View::Dashboard << "Your vault — Orvane";
        QTest::addRow("dashboard, nobody") << "#/dashboard" << 0 << "/login" << View::SignIn << "Sign in — Orvane";
        // Route and view part ways here. The address and the title stay those of the vault, while
        // the view is the sign-in one because the email is not verified.
        QTest::addRow("dashboard, unverified stays")
            << "#/dashboard" << 1 << "/dashboard" << View::SignIn << "Your vault — Orvane";
        QTest::addRow("login, verified") << "#/login" << 2 << "/dashboard" << View::Dashboard << "Your vault — Orvane";
        QTest::addRow("register, verified")
            << "#/register" << 2 << "/dashboard" << View::Dashboard << "Your vault — Orvane";
        QTest::addRow("register, nobody")
            << "#/register" << 0 << "/register" << View::SignIn << "Create account — Orvane";
        // Routes match exactly, and an unknown one is kept as it is, not redirected.
        QTest::addRow("trailing slash is unknown")
            << "#/login/" << 0 << "/login/" << View::NotFound << "Page not found — Orvane";
        // Even a verified session is not led from an unknown route to the dashboard.
        QTest::addRow("other case is unknown")
            << "#/Login" << 2 << "/Login" << View::NotFound << "Page not found — Orvane";
    }
    void startsLoadingThenRedirects()
    {
        QFETCH(QString, fragment);
        QFETCH(int, session);
        QFETCH(QString, route);
        QFETCH(View, view);
        QFETCH(QString, title);

        HeldRestore restore;
        // 0 keeps the default 401 of HeldRestore, 1 gives person(false) and 2 gives person(true).
        if (session > 0)
            restore.outcome = person(session == 2);
        RouteFrame frame(fragment, restore.restorer());
        frame.start();
        // The held restore makes this state observable; one that answers at once could be over
        // before the check.
        QCOMPARE(frame.view(), View::Loading);
        QVERIFY(frame.loading());
        // While loading, the window carries the bare product name, since the final route is not
        // settled yet.
        QCOMPARE(frame.windowTitle(), "Orvane");

        restore.release();
        QTRY_VERIFY(!frame.loading());
        QCOMPARE(frame.route(), route);
        QCOMPARE(frame.view(), view);
        QCOMPARE(frame.title(), title);
        QCOMPARE(frame.windowTitle(), title);
        QVERIFY(frame.restoreError().isEmpty());
        // Every redirect replaced the entry it started from.
        QVERIFY(!frame.canGoBack());
    }

    // The message is the same in each row, so the status alone decides: 401 just means nobody is
    // signed in and leaves the error empty, while 500 or no status shows the message.
    void restoreFailures_data()
    {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QString>("restoreError");
        QTest::addRow("nobody signed in is silent") << std::optional<int>(401) << "";
        QTest::addRow("server error is shown") << std::optional<int>(500) << "The vault is down.";
        QTest::addRow("transport failure is shown") << std::optional<int>() << "The vault is down.";
    }
    void restoreFailures()
    {
        QFETCH(std::optional<int>, status);
        QFETCH(QString, restoreError);
        RouteFrame frame(QString(), answering(tl::unexpected(failure("The vault is down.", status))));
        frame.start();
        QTRY_VERIFY(!frame.loading());
        QCOMPARE(frame.restoreError(), restoreError);
        QCOMPARE(frame.route(), "/login");
        QVERIFY(!frame.hasSession());
    }

    void restoreAfterTheFrameIsGoneIsDropped()
    {
        testsupport::FakeDashboardServices services;
        QStringList openedFor;
        HeldRestore goneRestore;
        goneRestore.outcome = person(true);
        auto gone = std::make_unique<RouteFrame>(QString(), goneRestore.restorer(), RouteFrame::SignInPageFactory(),
                                                 dashboards(services, openedFor));
        gone->start();
        // A frame that stays, released just after, shows when the gone frame's restore would have landed.
        HeldRestore stayingRestore;
        stayingRestore.outcome = person(true);
        RouteFrame staying(QString(), stayingRestore.restorer(), {}, dashboards(services, openedFor));
        staying.start();
        // The frame has to go before its restore is released, so that the answer arrives with no
        // frame left to take it.
        gone.reset();
        goneRestore.release();
        stayingRestore.release();
        QTRY_COMPARE(staying.view(), View::Dashboard);
        // Both sessions carry the same email, so the length of the list is what tells: a second
        // entry would mean the destroyed frame had still opened a vault.
        QCOMPARE(openedFor, QStringList{"ada@example.com"});
    }

    void navigationFollowsTheRedirectAndHistory()
    {
        testsupport::FakeSignInServices services;
        // A 500 and not a 401, because only an error that is shown can be followed onto the next
        // page further down.
        RouteFrame frame(QStringLiteral("#/login"), answering(tl::unexpected(failure("Restore failed.", 500))),
                         [&](signin::SignInContext context) { return new signin::SignInPage(services, context); });
        QVERIFY(!frame.signInPage());
        frame.start();
        QTRY_VERIFY(!frame.loading());
        // The QPointer turns null when the page is deleted, which is how the test sees below that
        // the old page really goes.
        QPointer<signin::SignInPage> firstPage = frame.signInPage();
        QVERIFY(firstPage);
        QCOMPARE(firstPage->mode(), signin::SignInPage::Mode::SignIn);
        firstPage->setEmail(QStringLiteral("typed@example.com"));

        frame.navigate(QStringLiteral("/register"));
        QCOMPARE(frame.route(), "/register");
        QVERIFY(frame.registration());
        QVERIFY(frame.canGoBack());
        // A fresh page: nothing typed survives, the restore error is handed on.
        QVERIFY(frame.signInPage() != firstPage);
        // Waits, because the old page may be deleted only once the event loop runs again.
        QTRY_VERIFY(!firstPage);
        QCOMPARE(frame.signInPage()->mode(), signin::SignInPage::Mode::Registration);
        QVERIFY(frame.signInPage()->email().isEmpty());
        QCOMPARE(frame.signInPage()->error(), "Restore failed.");

        frame.back();
        QCOMPARE(frame.route(), "/login");
        frame.forward();
        QCOMPARE(frame.route(), "/register");

        frame.navigate(QStringLiteral("/"));
        QCOMPARE(frame.route(), "/login");
    }

    void verifiedSignInOpensTheVaultAndExitLeavesNoWayBack()
    {
        RouteFrame frame(QString(), answering(tl::unexpected(failure("Restore failed.", 500))));
        frame.start();
        QTRY_VERIFY(!frame.loading());
        QCOMPARE(frame.restoreError(), "Restore failed.");
        frame.navigate(QStringLiteral("/register"));

        frame.acceptVerifiedSignIn(person(true));
        QCOMPARE(frame.route(), "/dashboard");
        QCOMPARE(frame.view(), View::Dashboard);
        QVERIFY(frame.restoreError().isEmpty());
        QCOMPARE(frame.sessionEmail(), "ada@example.com");

        frame.navigate(QStringLiteral("/login"));
        QCOMPARE(frame.route(), "/dashboard");

        frame.exitDashboard();
        QCOMPARE(frame.route(), "/login");
        QVERIFY(!frame.hasSession());
        // Walks the whole history back, since a dashboard entry left anywhere in it would lead a
        // signed-out person to the vault.
        while (frame.canGoBack()) {
            frame.back();
            QVERIFY(frame.route() != "/dashboard");
        }
    }

    void aVerifiedSessionOpensOneVaultThatClosesWithIt()
    {
        testsupport::FakeDashboardServices services;
        QStringList openedFor;
        RouteFrame frame(QStringLiteral("#/login"), answering(person(true)), {}, dashboards(services, openedFor));
        QVERIFY(!frame.dashboard());
        frame.start();
        QTRY_COMPARE(frame.view(), View::Dashboard);
        const QPointer<vault::Dashboard> first = frame.dashboard();
        QVERIFY(first);
        QCOMPARE(openedFor, QStringList{"ada@example.com"});
        QCOMPARE(services.countOf(QStringLiteral("/accounts?includeCodes=true")), 1);

        // Routes that lead back to the dashboard keep the vault that is open.
        frame.navigate(QStringLiteral("/login"));
        QCOMPARE(frame.dashboard(), first.data());
        QCOMPARE(openedFor.size(), 1);

        // Signing out in the vault tells the server, leaves the dashboard and lets the vault go once its call
        // has returned.
        QCoro::waitFor(first->state()->signOut());
        QCOMPARE(services.countOf(QStringLiteral("/auth/logout")), 1);
        QCOMPARE(services.identitySignOuts, 1);
        QCOMPARE(frame.route(), "/login");
        QVERIFY(!frame.hasSession());
        QVERIFY(!frame.dashboard());
        // The frame has let go of the vault already, but the object itself may go a little later.
        QTRY_VERIFY(!first);
        frame.back();
        QVERIFY(frame.route() != "/dashboard");

        // The next sign-in gets a vault of its own.
        frame.acceptVerifiedSignIn(person(true));
        QVERIFY(frame.dashboard());
        QCOMPARE(openedFor.size(), 2);
    }

    // Stepping back from the vault onto the sign-in pages visited before it, and forward again, keeps the vault
    // that is open, with the person's place in it, and never shows another view on the way.
    void historyStepsKeepTheOpenVault()
    {
        testsupport::FakeDashboardServices services;
        QStringList openedFor;
        RouteFrame frame(QStringLiteral("#/login"), answering(tl::unexpected(failure("Nobody.", 401))), {},
                         dashboards(services, openedFor));
        frame.start();
        QTRY_VERIFY(!frame.loading());
        frame.navigate(QStringLiteral("/register"));
        frame.navigate(QStringLiteral("/login"));
        frame.acceptVerifiedSignIn(person(true));
        const QPointer<vault::Dashboard> open = frame.dashboard();
        QVERIFY(open);
        // Marks a place in the vault, which is looked for again after the steps to show that its
        // state was kept.
        open->state()->navigation()->showPage(vault::Navigation::Page::Settings);
        QList<View> shown;
        // Records the view at each change, so a sign-in page that appears only between two steps
        // is caught too; the final state alone would not show it.
        connect(&frame, &RouteFrame::changed, this, [&] { shown << frame.view(); });

        frame.back();
        frame.back();
        frame.forward();
        frame.forward();
        QCOMPARE(frame.route(), "/dashboard");
        QCOMPARE(frame.dashboard(), open.data());
        QCOMPARE(open->state()->navigation()->page(), vault::Navigation::Page::Settings);
        QCOMPARE(openedFor.size(), 1);
        // all_of is true for an empty list, so without this check the next one would pass even if
        // no change had been signalled.
        QVERIFY(!shown.isEmpty());
        QVERIFY(std::all_of(shown.begin(), shown.end(), [](View view) { return view == View::Dashboard; }));
    }

    // The restore succeeds here; it is the vault's own first load of accounts that is answered
    // with 401, and that ends the session in the frame.
    void aRefusedSessionClosesTheVault()
    {
        testsupport::FakeDashboardServices services;
        services.answers.insert(QStringLiteral("/accounts?includeCodes=true"),
                                tl::unexpected(failure("Sign in again to continue.", 401)));
        QStringList openedFor;
        RouteFrame frame(QStringLiteral("#/dashboard"), answering(person(true)), {}, dashboards(services, openedFor));
        frame.start();
        QTRY_COMPARE(frame.route(), "/login");
        // One entry shows that the vault was opened and then closed, and that it was not opened
        // again afterwards.
        QCOMPARE(openedFor.size(), 1);
        QVERIFY(!frame.hasSession());
        QVERIFY(!frame.dashboard());
    }

    // An unverified session may stay on "/dashboard", but once it is dropped nothing entitles the
    // route to stay, so the frame has to redirect without any navigation.
    void droppingAnUnverifiedSessionOnTheDashboardRouteGoesToSignIn()
    {
        RouteFrame frame(QStringLiteral("#/dashboard"), answering(person(false)));
        frame.start();
        QTRY_VERIFY(!frame.loading());
        QCOMPARE(frame.route(), "/dashboard");
        frame.dropSession();
        QCOMPARE(frame.route(), "/login");
    }

    void headerLinks_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<bool>("verified");
        // Labels and routes are parallel lists in display order: for "#/nowhere", "Sign in" goes
        // with "/login" and "Get started" with "/register".
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("routes");
        QTest::addRow("verified") << "#/dashboard" << true << QStringList{"Open your vault"}
                                  << QStringList{"/dashboard"};
        QTest::addRow("register") << "#/register" << false << QStringList{"Sign in"} << QStringList{"/login"};
        QTest::addRow("login") << "#/login" << false << QStringList{"Create account"} << QStringList{"/register"};
        QTest::addRow("not found") << "#/nowhere" << false << QStringList{"Sign in", "Get started"}
                                   << QStringList{"/login", "/register"};
    }
    void headerLinks()
    {
        QFETCH(QString, fragment);
        QFETCH(bool, verified);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, routes);
        RouteFrame frame(fragment, verified ? answering(person(true)) : answering(tl::unexpected(failure("x", 401))));
        frame.start();
        QTRY_VERIFY(!frame.loading());
        QStringList gotLabels, gotRoutes;
        const auto links = frame.navigationLinks();
        for (const QVariant &entry : links) {
            gotLabels << entry.toMap().value("label").toString();
            gotRoutes << entry.toMap().value("route").toString();
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotRoutes, routes);
        // The last link is the one emphasised, also when it is the only one. last() needs a filled
        // list, which the comparisons above have ensured, as each row expects at least one link.
        QVERIFY(links.last().toMap().value("callToAction").toBool());
    }
};

QTEST_MAIN(TestRouteFrame)
#include "tst_routeframe.moc"
