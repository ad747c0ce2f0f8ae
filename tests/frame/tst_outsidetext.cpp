// SPDX-License-Identifier: GPL-3.0-or-later
// Words the client did not write stay words: the real interface, offscreen, over services that fill every text
// member of every record (and every error) with markup and entities. Every page and every dialog is opened in
// turn and each text item of the window is checked: outside text is drawn as its own characters, and no
// <img> in it makes the client fetch anything.

#include "clientwindow.h"
#include "fakedashboardservices.h"
#include "fakesigninservices.h"
#include "host/desktophost.h"
#include "interfacewindow.h"
#include "recordinghttpserver.h"
#include "recordingopener.h"
#include "signin/signinpage.h"
#include "style/embeddedfonts.h"
#include "uidriver.h"
#include "vault/dashboard.h"

#include <QMetaEnum>

#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <functional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using vault::Navigation;
using Role = QAccessible::Role;

namespace {

/// Every text item under `scope`, shown or not: what a view holds, including the parts of Qt's own controls.
/// (A text input has no format: it only ever shows characters.)
QList<QQuickItem *> textItemsUnder(QQuickItem *scope)
{
    QList<QQuickItem *> items;
    for (QQuickItem *child : scope->childItems()) {
        if (child->inherits("QQuickText") || child->inherits("QQuickTextEdit") || child->inherits("QQuickTextInput"))
            items.append(child);
        items << textItemsUnder(child);
    }
    return items;
}

struct HostileInterface
{
    RecordingHttpServer pictures; ///< where every <img> of the records points; it must hear nothing
    FakeSignInServices services;
    FakeDashboardServices vaultServices;
    frame::RouteFrame frame;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    HostileInterface()
        : frame(
              QStringLiteral("#/login"),
              []() -> QCoro::Task<core::Result<api::SessionUser>> {
                  co_return tl::unexpected(
                      core::AppError{QStringLiteral("Sign in again to continue."), 401, std::nullopt});
              },
              [this](signin::SignInContext context) { return new signin::SignInPage(services, std::move(context)); },
              [this](api::SessionUser session, std::function<void()> exit) {
                  return new vault::Dashboard(vaultServices, std::move(session), std::move(exit));
              })
    {
        window = openInterface(engine, frame);
        if (window) {
            window->resize(1440, 960);
            // The keys of the sign-in form go to the window that has the keyboard.
            window->requestActivate();
            QTest::qWaitForWindowActive(window);
        }
        frame.start();
    }

    /// @brief Markup and entities around a label of its own, so each member can be found on screen.
    QString hostile(const QString &label) const
    {
        return QStringLiteral("%1 <b>bold</b><h1>big</h1><br><font color=\"red\">red</font> &amp; &lt;x&gt; "
                              "<a href=\"https://evil.example/\">Click to re-verify</a><img src=\"%2/pixel-%1\">")
            .arg(label, pictures.origin());
    }
};

} // namespace

class TestOutsideText : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"), std::make_unique<RecordingOpener>(&m_opened)};
    /// Every outside text that some view showed as its characters.
    QStringList m_shownAsText;
    /// Each view's text items that let outside markup through.
    QStringList m_faults;

    /// @brief Checks every text item of the window as it is now: one whose format lets markup through may hold
    /// none that came from outside. Notes the outside texts that show as characters.
    void checkTheWindow(HostileInterface &app, const QString &view)
    {
        QCoreApplication::processEvents();
        QTest::qWait(20);
        for (QQuickItem *item : textItemsUnder(app.window->contentItem())) {
            const QString text = item->property("text").toString();
            const QVariant format = item->property("textFormat");
            const bool plain = !format.isValid() || format.toInt() == Qt::PlainText;
            if (!plain) {
                if (text.contains(QStringLiteral("<img src=\"") + app.pictures.origin()))
                    m_faults.append(QStringLiteral("%1: %2 of format %3: %4")
                                        .arg(view, QString::fromLatin1(item->metaObject()->className()),
                                             item->property("textFormat").toString(), text.left(40)));
            } else if (text.contains(QStringLiteral("<b>bold</b>"))) {
                m_shownAsText.append(text);
            }
        }
    }

    /// @brief Shows every page (each value of the page enumeration), the credentials page of both accounts, and
    /// every dialog of the dialog enumeration for both accounts with `dialogError`, and calls `check` in each.
    static void visitEveryView(DashboardState &state, const QString &dialogError,
                               const std::function<void(const QString &)> &check)
    {
        const QMetaEnum pages = QMetaEnum::fromType<Navigation::Page>();
        for (int index = 0; index < pages.keyCount(); ++index) {
            state.navigation()->showPage(Navigation::Page(pages.value(index)));
            check(QString::fromLatin1(pages.key(index)));
        }
        for (const QString &accountId : {QStringLiteral("own"), QStringLiteral("shared")}) {
            state.navigation()->openCredentialsPage(accountId);
            check(QStringLiteral("credentials of ") + accountId);
        }
        const QMetaEnum dialogs = QMetaEnum::fromType<Navigation::DialogKind>();
        for (int index = 0; index < dialogs.keyCount(); ++index) {
            const auto kind = Navigation::DialogKind(dialogs.value(index));
            if (kind == Navigation::DialogKind::None)
                continue;
            for (const QString &accountId : {QStringLiteral("own"), QStringLiteral("shared")}) {
                state.navigation()->openDialog(kind, accountId);
                state.navigation()->setDialogError(dialogError);
                check(QString::fromLatin1(dialogs.key(index)) + QStringLiteral(" of ") + accountId);
            }
            state.navigation()->closeDialog();
        }
    }

    bool shownAsText(const QString &payload) const
    {
        return std::any_of(m_shownAsText.begin(), m_shownAsText.end(),
                           [&](const QString &text) { return text.contains(payload); });
    }

    /// @brief Signs in through the form (refused first, with `text("signInError")`, and `atSignIn` called on
    /// that page), then opens the dashboard of a person whose every record member and error is `text` of its
    /// name, after a reload that failed. Nothing when it did not open.
    DashboardState *openDashboard(HostileInterface &app, const UiDriver &ui, const QString &email,
                                  const std::function<QString(const QString &)> &text,
                                  const std::function<void()> &atSignIn)
    {
        app.services.sessionAnswer = tl::unexpected(core::AppError{text("signInError"), 403, std::nullopt});
        signInWithForm(ui, QStringLiteral("ada@example.com"), QStringLiteral("secret1"));
        if (!QTest::qWaitFor([&] { return !ui.findAll(Role::AlertMessage, text("signInError")).isEmpty(); }))
            return nullptr;
        atSignIn();

        api::SessionUser person = FakeSignInServices::verifiedAda();
        person.email = email;
        app.services.sessionAnswer = person;
        const QStringList people{text("member") + "@example.com", text("requester") + "@example.com"};
        const qint64 later = QDateTime::currentMSecsSinceEpoch() + 60'000;
        const QJsonObject own{{"id", "own"},
                              {"name", text("ownName")},
                              {"login", text("ownLogin")},
                              {"category", text("category")},
                              {"members", QJsonArray::fromStringList(people)},
                              {"credentialRequests", QJsonArray{people[1]}},
                              {"credentialMembers", QJsonArray{people[0]}},
                              {"hasCredentials", true},
                              {"code", "123456"},
                              {"expiresAt", later}};
        const QJsonObject shared{{"id", "shared"},
                                 {"name", text("sharedName")},
                                 {"login", text("sharedLogin")},
                                 {"category", "Personal"},
                                 {"members", QJsonArray()},
                                 {"shared", true},
                                 {"owner", text("owner") + "@example.com"},
                                 {"code", "654321"},
                                 {"expiresAt", later}};
        app.vaultServices.answers.insert("/accounts?includeCodes=true", QJsonValue(QJsonArray{own, shared}));
        app.vaultServices.answers.insert("/events", QJsonValue(QJsonArray{QJsonObject{{"id", "e1"},
                                                                                      {"action", text("action")},
                                                                                      {"account", text("eventAccount")},
                                                                                      {"actor", text("actor")},
                                                                                      {"created", later - 120'000}}}));
        app.vaultServices.answers.insert(
            "/accounts/own/credentials",
            QJsonValue(QJsonObject{{"credentials", QJsonObject{{"username", text("username")},
                                                               {"password", text("password")},
                                                               {"notes", text("notes")}}}}));
        ui.press(Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return app.frame.dashboard(); }))
            return nullptr;
        DashboardState &state = *app.frame.dashboard()->state();
        if (!QTest::qWaitFor([&] { return state.accounts().size() == 2 && !state.loading(); }))
            return nullptr;
        // A failed reload keeps the rows and shows the servers' words in the banners.
        app.vaultServices.answers.insert("/accounts?includeCodes=true",
                                         tl::unexpected(core::AppError{text("accountsError"), 500, {}}));
        app.vaultServices.answers.insert("/events", tl::unexpected(core::AppError{text("eventsError"), 500, {}}));
        state.refresh();
        if (!QTest::qWaitFor([&] { return !state.loading(); }))
            return nullptr;
        return &state;
    }

private Q_SLOTS:
    void initTestCase()
    {
        style::registerFonts();
        host::DesktopHost::setInstance(&m_desktop);
    }

    void outsideTextIsDrawnAsItsCharactersInEveryView()
    {
        HostileInterface app;
        QVERIFY(app.window);
        QTRY_VERIFY(!app.frame.loading());
        const UiDriver ui(app.window);
        const auto hostile = [&app](const QString &label) { return app.hostile(label); };
        DashboardState *opened = openDashboard(
            app, ui,
            QStringLiteral("<b>bold</b>&amp;<img src=\"%1/pixel-email\">@example.com").arg(app.pictures.origin()),
            hostile, [&] { checkTheWindow(app, QStringLiteral("sign-in")); });
        QVERIFY(opened);
        DashboardState &state = *opened;
        QVERIFY(!state.eventsError().isEmpty());

        // Every page, then every dialog (those of an account for both accounts), each with an error of its own.
        visitEveryView(state, app.hostile("dialogError"), [&](const QString &view) { checkTheWindow(app, view); });

        m_faults.removeDuplicates();
        QVERIFY2(m_faults.isEmpty(),
                 qPrintable(QStringLiteral("outside markup drawn as markup in\n") + m_faults.join(QLatin1Char('\n'))));
        for (const QString &label : {"signInError", "ownName", "ownLogin", "sharedName", "sharedLogin", "member",
                                     "requester", "owner", "action", "eventAccount", "actor", "username", "password",
                                     "notes", "accountsError", "eventsError", "dialogError"})
            QVERIFY2(shownAsText(app.hostile(label)), qPrintable(QStringLiteral("not shown as text: ") + label));
        QVERIFY(shownAsText(QStringLiteral("<b>bold</b>&amp;")));

        // No picture of the records was fetched, at any time.
        QTest::qWait(300);
        QCOMPARE(app.pictures.requests().size(), 0);
    }

    // A text drawn in one line stays one line, whatever line breaks it holds; an error of a megabyte, words and
    // one endless word, wraps inside its box and the box stays a few lines tall.
    void longAndOddTextsKeepTheirBoxes()
    {
        HostileInterface app;
        QVERIFY(app.window);
        QTRY_VERIFY(!app.frame.loading());
        const UiDriver ui(app.window);
        const QString huge = QStringLiteral("word ").repeated(100'000) + QString(500'000, QLatin1Char('x'));
        const auto odd = [&huge](const QString &label) {
            return label.endsWith(QLatin1String("Error")) ? label + huge
                                                          : label + QStringLiteral("\nsecond line\nthird");
        };
        QStringList faults;
        const auto checkBoxes = [&](const QString &view) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
            for (QQuickItem *item : textItemsUnder(app.window->contentItem())) {
                if (!item->isVisible() || !item->inherits("QQuickText"))
                    continue;
                const QString text = item->property("text").toString();
                const bool oneLine = item->property("wrapMode").toInt() == 0;
                if (oneLine && text.contains(QStringLiteral("\nsecond line")) &&
                    item->property("lineCount").toInt() != 1)
                    faults.append(view + QStringLiteral(": more than one line in ") + text.left(20));
                if (text.contains(huge)) {
                    if (item->height() > 200 || item->property("contentWidth").toReal() > item->width() + 1)
                        faults.append(view + QStringLiteral(": a long error of %1 × %2 in a text of %3 × %4")
                                                 .arg(item->property("contentWidth").toReal())
                                                 .arg(item->height())
                                                 .arg(item->width())
                                                 .arg(text.left(12)));
                }
            }
        };
        DashboardState *state = openDashboard(app, ui, QStringLiteral("ada@example.com"), odd,
                                              [&] { checkBoxes(QStringLiteral("sign-in")); });
        QVERIFY(state);
        visitEveryView(*state, odd("dialogError"), checkBoxes);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
