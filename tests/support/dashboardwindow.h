// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real dashboard view in a window of its own, drawn from a given state.

#include "host/startup.h"
#include "vault/accounts/accountspage.h"
#include "vault/add/dashboardadddialog.h"
#include "vault/dashboard/dashboardstate.h"

#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

namespace testsupport {

/// @brief Shows DashboardView for `state` and its `accountsPage` at `size`, with the add dialog of `adder` when
/// there is one; null when it did not load, was not exposed or did not become active.
inline std::unique_ptr<QQuickView> showDashboard(vault::DashboardState *state, vault::AccountsPage *accountsPage,
                                                 QSize size, vault::DashboardAddDialog *adder = nullptr,
                                                 QQmlAbstractUrlInterceptor *interceptor = nullptr)
{
    auto view = std::make_unique<QQuickView>();
    if (interceptor)
        view->engine()->addUrlInterceptor(interceptor);
    host::addInterfaceModule(*view->engine());
    QVariantMap properties{{QStringLiteral("state"), QVariant::fromValue(state)},
                           {QStringLiteral("accountsPage"), QVariant::fromValue(accountsPage)}};
    if (adder)
        properties.insert(QStringLiteral("adder"), QVariant::fromValue(adder));
    view->setInitialProperties(properties);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/Orvane/DashboardView.qml")));
    view->resize(size);
    view->show();
    if (view->status() != QQuickView::Ready || !QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    // Becoming active refreshes the vault, as a window regaining focus does; a test that holds the vault's
    // answers must not find that refresh starting behind the one it holds.
    view->requestActivate();
    if (!QTest::qWaitForWindowActive(view.get()))
        return nullptr;
    return view;
}

} // namespace testsupport
