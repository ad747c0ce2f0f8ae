// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/routing/routes.h"

#include <QCoreApplication>

namespace frame {

// Decides from a route and the session's state where to redirect, which view to show and which
// title to use. The rules lean on one another: "/" has no page of its own because it redirects to
// the dashboard or to sign-in, and an unknown route passes through unchanged until viewFor answers
// NotFound.
QString redirectTarget(const QString &route, bool authenticated)
{
    if (route == route::root)
        return authenticated ? route::dashboard : route::login;
    if (authenticated && (route == route::login || route == route::registration))
        return route::dashboard;
    return route;
}

QString redirectAfterChange(const QString &route, bool hasSession, bool sessionVerified)
{
    // Reporting only a target that differs lets the redirect come to rest: "/login" with a
    // verified session gives "/dashboard", which then gives an empty string.
    if (const QString target = redirectTarget(route, sessionVerified); target != route)
        return target;
    // A session that exists but is not verified stays on the dashboard route: the sign-in page shows
    // its verification step there.
    if (route == route::dashboard && !hasSession)
        return route::login;
    return {};
}

View viewFor(const QString &route, bool loading, bool sessionVerified)
{
    if (loading || route == route::root)
        return View::Loading;
    // Must come before the sign-in test, which also takes "/dashboard" for a session that is
    // missing or unverified.
    if (route == route::dashboard && sessionVerified)
        return View::Dashboard;
    if (route == route::login || route == route::registration || route == route::dashboard)
        return View::SignIn;
    return View::NotFound;
}

QString pageTitle(const QString &route)
{
    if (route == route::root)
        return QCoreApplication::translate("Routes", "Orvane — A little peace of mind.");
    if (route == route::login)
        return QCoreApplication::translate("Routes", "Sign in — Orvane");
    if (route == route::registration)
        return QCoreApplication::translate("Routes", "Create account — Orvane");
    if (route == route::dashboard)
        return QCoreApplication::translate("Routes", "Your vault — Orvane");
    return QCoreApplication::translate("Routes", "Page not found — Orvane");
}

QString routeFromFragment(const QString &fragment)
{
    // One leading "#" is dropped: "#" alone becomes "/", while "##/login" becomes "#/login", which
    // no view knows.
    const QString route = fragment.startsWith(QLatin1Char('#')) ? fragment.mid(1) : fragment;
    return route.isEmpty() ? route::root : route;
}

} // namespace frame
