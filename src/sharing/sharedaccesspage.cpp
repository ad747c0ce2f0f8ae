// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/sharedaccesspage.h"

#include "sharing/sharingtext.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/rules/servicelogo.h"

namespace sharing {

// Turns the dashboard's loaded accounts into two keyed list models, one of account rows and one of
// people. In both classes setState follows accountsChanged and then fills the model itself, so
// accounts that are already loaded show without waiting for the next change. Each filling builds
// the full list of rows again and hands it to the model; without a state that list is empty.
SharedAccessPage::SharedAccessPage(QObject *parent) : QObject(parent) {}

void SharedAccessPage::setState(vault::DashboardState *state)
{
    if (!m_state.follow(state, &vault::DashboardState::accountsChanged, this, &SharedAccessPage::showAccounts))
        return;
    showAccounts();
    Q_EMIT stateChanged();
}

void SharedAccessPage::showAccounts()
{
    QList<core::KeyedListModel::Row> rows;
    if (m_state) {
        for (const api::VaultAccount &account : m_state->accounts()) {
            const AccessSummary access = accessSummary(account);
            // The first id is the row's key. The values after it must keep the order of the roles
            // that m_rows is given in the header.
            rows.append(
                {account.id,
                 {account.id, account.name, account.login, vault::serviceLogoKey(vault::serviceLogo(account.name)),
                  account.name.toLower(), access.summary, access.button}});
        }
    }
    m_rows.setRows(std::move(rows));
    Q_EMIT figuresChanged();
}

QString SharedAccessPage::pendingHeadline() const
{
    return m_state ? pendingRequestsHeadline(m_state->pendingRequestCount()) : QString();
}

QString SharedAccessPage::peopleWithAccessText() const
{
    const qsizetype people = m_state ? m_state->peopleWithAccess().size() : 0;
    return QString::number(people) + QStringLiteral(" people with access");
}

SharedPeople::SharedPeople(QObject *parent) : QObject(parent) {}

void SharedPeople::setState(vault::DashboardState *state)
{
    if (!m_state.follow(state, &vault::DashboardState::accountsChanged, this, &SharedPeople::showPeople))
        return;
    showPeople();
    Q_EMIT stateChanged();
}

void SharedPeople::showPeople()
{
    // Read before setRows replaces the rows, since emptyChanged is due only when the list goes
    // from empty to filled or back.
    const bool wasEmpty = empty();
    QList<core::KeyedListModel::Row> rows;
    if (m_state) {
        const QStringList everyone = m_state->peopleWithAccess();
        for (qsizetype place = 0; place < std::min<qsizetype>(everyone.size(), shownPeople); ++place) {
            const QString &email = everyone[place];
            const auto accounts =
                std::count_if(m_state->accounts().begin(), m_state->accounts().end(),
                              [&](const api::VaultAccount &account) { return account.members.contains(email); });
            // The avatar index repeats after three people: places 0 to 4 give 0, 1, 2, 0, 1.
            rows.append({email,
                         {email, personInitials(email), personName(email),
                          sharedAccountsLine(static_cast<int>(accounts)), static_cast<int>(place % 3)}});
        }
    }
    m_people.setRows(std::move(rows));
    if (empty() != wasEmpty)
        Q_EMIT emptyChanged();
}

} // namespace sharing
