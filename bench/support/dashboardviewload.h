// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/startup.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardstate.h"

#include <QQuickView>

namespace bench {

/// @brief Loads the real DashboardView for `state` and its `accountsPage` into `view`, sized to the view but not
/// shown, so that a benchmark can measure what loading costs before the first frame; false when it did not load.
inline bool loadDashboard(QQuickView &view, vault::DashboardState &state, vault::AccountsPage &accountsPage)
{
    host::addInterfaceModule(*view.engine());
    view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)},
                               {QStringLiteral("accountsPage"), QVariant::fromValue(&accountsPage)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/Orvane/DashboardView.qml")));
    return view.status() == QQuickView::Ready;
}

} // namespace bench
