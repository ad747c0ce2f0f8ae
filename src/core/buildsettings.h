// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace core {

/// @brief The settings fixed when the client is built. Components take them by injection, so tests can
/// point them anywhere; only start-up reads the compiled-in values.
struct BuildSettings
{
    QString backend;                 ///< VITE_BACKEND
    QString apiUrl;                  ///< VITE_API_URL
    QString firebaseProjectId;       ///< VITE_FIREBASE_PROJECT_ID
    QString firebaseApiKey;          ///< VITE_FIREBASE_API_KEY
    QString firebaseAppId;           ///< VITE_FIREBASE_APP_ID
    QString firebaseAuthEmulatorUrl; ///< VITE_FIREBASE_AUTH_EMULATOR_URL; empty when not set
    QString publicWebHost;           ///< host name of the product's public web site

    static BuildSettings compiledIn();
};

} // namespace core
