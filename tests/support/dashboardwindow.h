// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real dashboard view in a window of its own, drawn from a given state.

#include "dashboardstate.h"
#include "startup.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

namespace testsupport {

/// @brief Shows DashboardView for `state` at `size`; `ok()` says whether it loaded and was exposed.
inline std::unique_ptr<QQuickView> showDashboard(vault::DashboardState *state, QSize size)
{
    auto view = std::make_unique<QQuickView>();
    host::addInterfaceModule(*view->engine());
    view->setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(state)}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/Orvane/DashboardView.qml")));
    view->resize(size);
    view->show();
    if (view->status() != QQuickView::Ready || !QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    view->requestActivate();
    return view;
}

} // namespace testsupport
