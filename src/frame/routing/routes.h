// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace frame {

/// @brief The routes the client knows. Any other text is a route no view knows: names compare exactly,
/// so "/login/" or "/Login" is such a route.
namespace route {
inline const QString root = QStringLiteral("/");
inline const QString login = QStringLiteral("/login");
inline const QString registration = QStringLiteral("/register");
inline const QString dashboard = QStringLiteral("/dashboard");
} // namespace route

/// @brief What fills the window.
enum class View {
    Loading,
    SignIn,
    Dashboard,
    NotFound,
};

/// @brief The route to show for `route`, where `authenticated` means a session whose address is verified.
QString redirectTarget(const QString &route, bool authenticated);

/// @brief The route the redirect after a change moves to, or an empty string when it stays.
QString redirectAfterChange(const QString &route, bool hasSession, bool sessionVerified);

/// @brief The view for the frame's state.
View viewFor(const QString &route, bool loading, bool sessionVerified);

/// @brief The page title of a route.
QString pageTitle(const QString &route);

/// @brief The route held in an address fragment ("#/login" or "/login"); an empty one is "/".
QString routeFromFragment(const QString &fragment);

} // namespace frame
