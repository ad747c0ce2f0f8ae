// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/routeframe.h"

namespace frame {

namespace {

QVariantMap link(const QString &label, const QString &route, bool arrow, bool callToAction)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("route"), route},
            {QStringLiteral("arrow"), arrow},
            {QStringLiteral("callToAction"), callToAction}};
}

} // namespace

RouteFrame::RouteFrame(QString fragment, SessionRestorer restorer, SignInPageFactory signInPages,
                       DashboardFactory dashboards, QObject *parent)
    : QObject(parent), m_history(routeFromFragment(fragment)), m_restorer(std::move(restorer)),
      m_signInPages(std::move(signInPages)), m_dashboards(std::move(dashboards))
{
    connect(this, &RouteFrame::changed, this, &RouteFrame::updateSignInPage);
    connect(this, &RouteFrame::changed, this, &RouteFrame::updateDashboard);
}

void RouteFrame::start()
{
    QCoro::connect(m_restorer(), this,
                   [this](const core::Result<api::SessionUser> &restored) { finishRestore(restored); });
}

void RouteFrame::finishRestore(const core::Result<api::SessionUser> &restored)
{
    if (restored)
        m_session = *restored;
    else if (restored.error().status != 401)
        m_restoreError = restored.error().message;
    m_loading = false;
    Q_EMIT changed();
    redirect();
}

RouteFrame::View RouteFrame::view() const
{
    return static_cast<View>(viewFor(route(), m_loading, sessionVerified()));
}

QString RouteFrame::windowTitle() const
{
    return m_loading ? QStringLiteral("Orvane") : title();
}

QVariantList RouteFrame::navigationLinks() const
{
    if (sessionVerified())
        return {link(tr("Open your vault"), route::dashboard, true, true)};
    if (route() == route::registration)
        return {link(tr("Sign in"), route::login, false, true)};
    if (route() == route::login || route() == route::dashboard)
        return {link(tr("Create account"), route::registration, false, true)};
    return {link(tr("Sign in"), route::login, false, false), link(tr("Get started"), route::registration, true, true)};
}

void RouteFrame::navigate(const QString &route, bool replace)
{
    const QString target = redirectTarget(route, sessionVerified());
    showRoute([&] { replace ? m_history.replace(target) : m_history.push(target); });
}

void RouteFrame::back()
{
    if (canGoBack())
        showRoute([this] { m_history.back(); });
}

void RouteFrame::forward()
{
    if (canGoForward())
        showRoute([this] { m_history.forward(); });
}

void RouteFrame::showRoute(const std::function<void()> &moveHistory)
{
    const QString before = route();
    moveHistory();
    // The redirect settles the route before anything is shown. A history step onto an entry that leads straight
    // back to the open vault (the sign-in routes, while signed in) then never closes it on the way, and the person
    // keeps their place in it: page, filter, search, open dialog and hidden codes.
    if (!m_loading) {
        if (const QString target = redirectAfterChange(route(), hasSession(), sessionVerified()); !target.isEmpty())
            m_history.replace(target);
    }
    if (route() != before)
        ++m_signInPageGeneration;
    Q_EMIT changed();
}

void RouteFrame::redirect()
{
    if (m_loading)
        return;
    const QString target = redirectAfterChange(route(), hasSession(), sessionVerified());
    if (!target.isEmpty())
        navigate(target, true);
}

void RouteFrame::updateSignInPage()
{
    const bool wanted = view() == View::SignIn && m_signInPages;
    if (wanted ? m_signInPage && m_signInPageMadeFor == m_signInPageGeneration : !m_signInPage)
        return;
    // The old page may be the one whose action led here, so it goes once its call has returned.
    if (m_signInPage)
        m_signInPage->deleteLater();
    m_signInPage = nullptr;
    if (wanted) {
        m_signInPageMadeFor = m_signInPageGeneration;
        signin::SignInContext context;
        context.registrationRoute = registration();
        if (m_session && !m_session->emailVerified)
            context.unverifiedSession = m_session;
        context.restoreError = m_restoreError;
        context.reportVerified = [this](const api::SessionUser &user) { acceptVerifiedSignIn(user); };
        context.dropFrameSession = [this] { dropSession(); };
        m_signInPage = m_signInPages(std::move(context));
        m_signInPage->setParent(this);
    }
    Q_EMIT changed();
}

void RouteFrame::updateDashboard()
{
    const bool wanted = view() == View::Dashboard && m_dashboards;
    if (wanted == (m_dashboard != nullptr))
        return;
    // The dashboard leaves from inside its own call (its session ended), so it goes once that has returned.
    if (m_dashboard)
        m_dashboard->deleteLater();
    m_dashboard = nullptr;
    if (wanted) {
        // Only the dashboard now open may close the vault: one still on its way out has no say.
        const int opening = ++m_dashboardsOpened;
        m_dashboard = m_dashboards(*m_session, [this, opening] {
            if (opening == m_dashboardsOpened && m_dashboard)
                exitDashboard();
        });
        m_dashboard->setParent(this);
        m_dashboard->start();
    }
    Q_EMIT changed();
}

void RouteFrame::acceptVerifiedSignIn(const api::SessionUser &session)
{
    m_session = session;
    m_restoreError.clear();
    navigate(route::dashboard, true);
}

void RouteFrame::dropSession()
{
    m_session.reset();
    Q_EMIT changed();
    redirect();
}

void RouteFrame::exitDashboard()
{
    m_session.reset();
    navigate(route::login, true);
}

} // namespace frame
