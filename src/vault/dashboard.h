// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/accounts/accountspage.h"
#include "vault/add/dashboardadddialog.h"
#include "vault/dashboard/dashboardstate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vault {

/// @brief The dashboard of one signed-in session: its state, and the Accounts page and the add dialog that work on
/// it. The route frame makes one when the vault opens for a verified person and lets it go when the session ends.
class Dashboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The route frame opens the dashboard for a signed-in person")

    Q_PROPERTY(vault::DashboardState *state READ state CONSTANT)
    Q_PROPERTY(vault::AccountsPage *accountsPage READ accountsPage CONSTANT)
    Q_PROPERTY(vault::DashboardAddDialog *adder READ adder CONSTANT)

public:
    /// @param services the API, identity and clipboard; outlive this object
    /// @param exit closes the dashboard; runs once, when the session ends, so it must not delete this object
    /// @param timekeeper the clock of the code cycle, the toasts and the scans; outlives this object
    Dashboard(DashboardServices &services, api::SessionUser session, DashboardState::Exit exit,
              Timekeeper &timekeeper = SystemTimekeeper::instance(), QObject *parent = nullptr)
        : QObject(parent), m_state(services, std::move(session), std::move(exit), timekeeper), m_accountsPage(m_state),
          m_adder(m_state, DashboardAddDialog::systemCamera, DashboardAddDialog::sharedDecoders(), timekeeper)
    {
    }

    /// @brief Starts the code cycle and the first load.
    void start() { m_state.start(); }

    DashboardState *state() { return &m_state; }
    AccountsPage *accountsPage() { return &m_accountsPage; }
    DashboardAddDialog *adder() { return &m_adder; }

private:
    DashboardState m_state;
    AccountsPage m_accountsPage;
    DashboardAddDialog m_adder;
};

} // namespace vault
