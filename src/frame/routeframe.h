// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/sessionuser.h"
#include "core/result.h"
#include "frame/routing/routehistory.h"
#include "frame/routing/routes.h"
#include "signin/signinpage.h"
#include "vault/dashboard.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace frame {

/// @brief The top of the interface: the route and its history, the signed-in session as the frame knows
/// it, the session restore at start, the redirect rule, the page title and the choice of view.
class RouteFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The route frame is created at start-up")

    Q_PROPERTY(QString route READ route NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /// "Orvane" while the session is restored, then the page title.
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY changed)
    Q_PROPERTY(QString restoreError READ restoreError NOTIFY changed)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY changed)
    Q_PROPERTY(bool sessionVerified READ sessionVerified NOTIFY changed)
    Q_PROPERTY(QString sessionEmail READ sessionEmail NOTIFY changed)
    Q_PROPERTY(bool registration READ registration NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    /// Header links as {label, route, arrow, callToAction}; the last one is the header's call to action.
    Q_PROPERTY(QVariantList navigationLinks READ navigationLinks NOTIFY changed)
    /// The sign-in page while the sign-in view shows; a new one after every change of route.
    Q_PROPERTY(signin::SignInPage *signInPage READ signInPage NOTIFY changed)
    /// The vault of the verified session while the dashboard shows; a new one for every sign-in.
    Q_PROPERTY(vault::Dashboard *dashboard READ dashboard NOTIFY changed)
    Q_PROPERTY(bool nativeHost READ nativeHost CONSTANT)

public:
    enum class View {
        Loading = static_cast<int>(frame::View::Loading),
        SignIn = static_cast<int>(frame::View::SignIn),
        Dashboard = static_cast<int>(frame::View::Dashboard),
        NotFound = static_cast<int>(frame::View::NotFound),
    };
    Q_ENUM(View)

    /// Looks up the identity session and asks the vault server who it is ("/auth/me").
    using SessionRestorer = std::function<QCoro::Task<core::Result<api::SessionUser>>()>;

    /// Makes the sign-in page for a context; without one the frame shows no sign-in page.
    using SignInPageFactory = std::function<signin::SignInPage *(signin::SignInContext)>;

    /// Opens the vault of a verified session; `exit` is how the dashboard leaves when its session ends. Without
    /// one the dashboard view shows no vault.
    using DashboardFactory = std::function<vault::Dashboard *(api::SessionUser session, std::function<void()> exit)>;

    RouteFrame(QString fragment, SessionRestorer restorer, SignInPageFactory signInPages = {},
               DashboardFactory dashboards = {}, QObject *parent = nullptr);

    /// @brief Runs the session restore; its result is dropped if the frame has gone by then.
    void start();

    QString route() const { return m_history.current(); }
    bool loading() const { return m_loading; }
    View view() const;
    QString title() const { return pageTitle(route()); }
    QString windowTitle() const;
    QString restoreError() const { return m_restoreError; }
    bool hasSession() const { return m_session.has_value(); }
    bool sessionVerified() const { return m_session && m_session->emailVerified; }
    QString sessionEmail() const { return m_session ? m_session->email : QString(); }
    bool registration() const { return route() == route::registration; }
    bool canGoBack() const { return m_history.canGoBack(); }
    bool canGoForward() const { return m_history.canGoForward(); }
    QVariantList navigationLinks() const;
    signin::SignInPage *signInPage() const { return m_signInPage; }
    vault::Dashboard *dashboard() const { return m_dashboard; }
    bool nativeHost() const { return true; }
    const std::optional<api::SessionUser> &session() const { return m_session; }

    /// @brief Goes to `route` after the redirect rule, adding a history entry unless `replace`.
    Q_INVOKABLE void navigate(const QString &route, bool replace = false);
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();

    /// @brief A sign-in whose address is verified: keep the session and open the vault.
    void acceptVerifiedSignIn(const api::SessionUser &session);
    /// @brief "Use another account": forget the session the sign-in page was verifying.
    Q_INVOKABLE void dropSession();
    /// @brief The dashboard's only way out: forget the session and show the sign-in page.
    void exitDashboard();

Q_SIGNALS:
    void changed();

private:
    void finishRestore(const core::Result<api::SessionUser> &restored);
    void showRoute(const std::function<void()> &moveHistory);
    void redirect();
    void updateSignInPage();
    void updateDashboard();

    RouteHistory m_history;
    SessionRestorer m_restorer;
    SignInPageFactory m_signInPages;
    DashboardFactory m_dashboards;
    QPointer<signin::SignInPage> m_signInPage;
    QPointer<vault::Dashboard> m_dashboard;
    int m_dashboardsOpened = 0;
    int m_signInPageMadeFor = -1;
    std::optional<api::SessionUser> m_session;
    QString m_restoreError;
    bool m_loading = true;
    int m_signInPageGeneration = 0;
};

} // namespace frame
