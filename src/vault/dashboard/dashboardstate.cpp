// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/dashboard/dashboardstate.h"

#include "api/endpoints.h"
#include "vault/rules/codecycle.h"
#include "vault/rules/codedisplay.h"
#include "vault/rules/greeting.h"
#include "vault/rules/vaultfigures.h"
#include "vault/rules/vaultload.h"

#include <QDateTime>
#include <QPointer>

using namespace std::chrono_literals;

namespace vault {

namespace {

constexpr auto copiedMarkerDuration = 1800ms;
/// How long signing out waits for the vault server's answer before the dashboard closes regardless.
constexpr auto signOutWait = 2000ms;

const char *const couldNotCopy =
    QT_TRANSLATE_NOOP("vault::DashboardState", "Could not copy. You can select the code manually.");

[[nodiscard]] QCoro::Task<core::Result<QJsonValue>> settled(core::Result<QJsonValue> result)
{
    co_return result;
}

} // namespace

DashboardState::DashboardState(DashboardServices &services, api::SessionUser session, Exit exit, Timekeeper &timekeeper,
                               QObject *parent)
    : QObject(parent), m_services(services), m_timekeeper(timekeeper), m_exit(std::move(exit)),
      m_session(std::make_shared<const api::SessionUser>(std::move(session))),
      m_navigation([this](const QString &accountId) -> std::optional<QString> {
          if (const auto account = accountWithId(accountId))
              return account->name;
          return std::nullopt;
      }),
      m_toast(timekeeper)
{
    updateClockReadings();
}

DashboardState::~DashboardState() = default;

void DashboardState::start()
{
    refresh();
    // Opening on a full half-minute is also the change to 30: a second load starts, and the later one wins.
    if (m_secondsRemaining == codePeriodSeconds)
        refresh();
    scheduleTick();
}

QString DashboardState::avatarInitials() const
{
    return m_session ? vault::avatarInitials(m_session->email) : QString();
}

int DashboardState::pendingRequestCount() const
{
    return vault::pendingRequestCount(m_accounts);
}

QString DashboardState::pendingRequestLabel() const
{
    return QString::number(pendingRequestCount()) + QStringLiteral(" pending credential requests");
}

int DashboardState::sharedAccountCount() const
{
    return vault::sharedAccountCount(m_accounts);
}

QStringList DashboardState::peopleWithAccess() const
{
    return vault::peopleWithAccess(m_accounts);
}

std::optional<api::VaultAccount> DashboardState::accountWithId(const QString &accountId) const
{
    for (const api::VaultAccount &account : m_accounts) {
        if (account.id == accountId)
            return account;
    }
    return std::nullopt;
}

std::optional<api::VaultAccount> DashboardState::dialogAccount() const
{
    if (!Navigation::isBound(m_navigation.dialog()))
        return std::nullopt;
    return accountWithId(m_navigation.dialogAccountId());
}

void DashboardState::setFilter(AccountFilter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
}

void DashboardState::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void DashboardState::setHideCodes(bool hide)
{
    if (m_hideCodes == hide)
        return;
    m_hideCodes = hide;
    Q_EMIT hideCodesChanged();
}

QCoro::Task<core::Result<QJsonValue>> DashboardState::vaultRequest(QString path, api::RequestOptions options)
{
    const SessionHandle madeWith = m_session;
    if (!madeWith)
        co_return tl::unexpected(core::AppError{tr("Sign in again to continue."), 401, std::nullopt});
    QPointer<DashboardState> self(this);
    auto result = co_await m_services.apiRequest(path, std::move(options), *madeWith);
    if (!result && self)
        self->endSessionOnRefusal(result.error(), path, madeWith);
    co_return result;
}

void DashboardState::endSessionOnRefusal(const core::AppError &error, const QString &path,
                                         const SessionHandle &madeWith)
{
    // A refusal that comes back after the session was replaced or ended speaks of a session that is gone.
    if (error.status != 401 || !m_session || m_session != madeWith || path.startsWith(QLatin1String("/auth/")))
        return;
    m_accounts.clear();
    Q_EMIT accountsChanged();
    endSession();
}

void DashboardState::abandonLoad()
{
    if (m_loadScope)
        m_loadScope->deleteLater();
}

void DashboardState::endSession()
{
    if (!m_session)
        return;
    abandonLoad();
    m_session.reset();
    Q_EMIT sessionChanged();
    if (m_exit)
        m_exit();
}

bool DashboardState::isCurrent(const LoadTicket &ticket) const
{
    return m_session == ticket.session && m_loadGeneration == ticket.generation;
}

QCoro::Task<void> DashboardState::refreshVault()
{
    if (!m_session)
        co_return;
    const LoadTicket ticket{++m_loadGeneration, m_session};
    setLoading(true);
    // What the previous load still has out is given up with its scope: its answers could no longer be written.
    abandonLoad();
    QPointer<QObject> scope = m_loadScope = new QObject(this);

    QPointer<DashboardState> self(this);
    // A load that a newer one or the end of the session has overtaken asks nothing more: a large vault's code
    // requests would otherwise pile up, period after period, behind answers nobody reads.
    const VaultRequest request = [self, ticket, scope](QString path, api::RequestOptions options) {
        if (!self)
            return settled(tl::unexpected(core::AppError{tr("The vault is closed."), {}, {}}));
        if (!self->isCurrent(ticket))
            return settled(tl::unexpected(core::AppError{tr("A newer load has started."), {}, {}}));
        options.abandonedWith = scope;
        return self->vaultRequest(std::move(path), std::move(options));
    };
    // Both loads are under way before either is awaited; each writes its own part the moment it settles.
    auto accounts = settleAccounts(ticket, loadAccounts(request));
    auto events = settleEvents(ticket, loadEvents(request));
    co_await accounts;
    co_await events;
    if (self && self->isCurrent(ticket))
        self->setLoading(false);
}

QCoro::Task<void> DashboardState::settleAccounts(LoadTicket ticket,
                                                 QCoro::Task<core::Result<QList<api::VaultAccount>>> load)
{
    QPointer<DashboardState> self(this);
    const auto accounts = co_await load;
    if (!self || !self->isCurrent(ticket))
        co_return;
    if (accounts) {
        self->m_accountsLoaded = true;
        self->setAccounts(*accounts);
        self->setAccountsError({});
    } else {
        const QString message = accounts.error().message;
        self->setAccountsError(message.isEmpty() ? tr("Unable to load accounts.") : message);
    }
    self->setLoading(false);
}

QCoro::Task<void> DashboardState::settleEvents(LoadTicket ticket,
                                               QCoro::Task<core::Result<QList<api::ActivityEvent>>> load)
{
    QPointer<DashboardState> self(this);
    const auto events = co_await load;
    if (!self || !self->isCurrent(ticket))
        co_return;
    if (events) {
        self->m_events = *events;
        Q_EMIT self->eventsChanged();
        self->setEventsError({});
    } else {
        const QString message = events.error().message;
        self->setEventsError(message.isEmpty() ? tr("Unable to load activity.") : message);
    }
}

QCoro::Task<void> DashboardState::copyCode(api::VaultAccount account)
{
    // A code without digits is as useless as an expired one, so both are refused before the clipboard.
    if (!hasLiveCode(account, now())) {
        m_toast.show(tr("This code expired. Wait for the next code."));
        co_return;
    }
    if (!m_services.copyText(*account.code)) {
        m_toast.show(tr(couldNotCopy));
        co_return;
    }
    setCopiedAccount(account.id);
    // Each copy clears the marker 1800 ms after itself, whichever account the marker names by then.
    m_timekeeper.after(copiedMarkerDuration, this, [this] { setCopiedAccount({}); });

    QPointer<DashboardState> self(this);
    const auto reported = co_await vaultRequest(api::endpoints::reportCopied(account.id));
    if (!self)
        co_return;
    self->m_toast.show(reported ? tr("Code copied") : tr(couldNotCopy));
}

core::Result<void> DashboardState::copyText(const QString &text)
{
    return m_services.copyText(text);
}

void DashboardState::copySelectedText(const QString &text)
{
    // A clipboard that refuses leaves nothing more to offer than the text itself, which is in front of the person.
    Q_UNUSED(m_services.copyText(text));
}

QCoro::Task<void> DashboardState::signOut()
{
    QPointer<DashboardState> self(this);
    DashboardServices &services = m_services;
    // The server is told, but a server that does not answer keeps nobody in the dashboard: it closes when the
    // answer comes or after a short wait, whichever is first.
    auto left = std::make_shared<bool>(false);
    const auto leave = [self, &services, left] {
        if (*left)
            return;
        *left = true;
        services.signOutIdentity();
        if (self)
            self->endSession();
    };
    m_timekeeper.after(signOutWait, this, leave);
    co_await vaultRequest(api::endpoints::logout());
    leave();
}

QCoro::Task<core::Result<void>> DashboardState::deleteOwnAccount(QString password)
{
    QPointer<DashboardState> self(this);
    DashboardServices &services = m_services;
    if (services.hasPasswordSignIn()) {
        const auto confirmed = co_await services.reauthenticateWithPassword(std::move(password));
        if (!confirmed)
            co_return confirmed;
        if (!self)
            co_return core::fail(tr("Sign in again to continue."));
    }
    const auto deleted = co_await self->vaultRequest(api::endpoints::deleteAccount());
    if (!deleted)
        co_return tl::unexpected(deleted.error());
    services.signOutIdentity();
    if (self)
        self->endSession();
    co_return {};
}

void DashboardState::refresh()
{
    refreshVault();
}

void DashboardState::copyCodeOf(const QString &accountId)
{
    if (auto account = accountWithId(accountId))
        copyCode(std::move(*account));
}

void DashboardState::signOutNow()
{
    signOut();
}

void DashboardState::switchAccount()
{
    m_services.signOutIdentity();
    endSession();
}

void DashboardState::windowGainedFocus()
{
    if (m_session)
        refresh();
}

void DashboardState::tick()
{
    if (!m_session)
        return;
    updateClockReadings();
    Q_EMIT ticked();
    if (m_session)
        scheduleTick();
}

void DashboardState::scheduleTick()
{
    // Each tick is set for the clock's next whole second, not for a second after the last one: a tick that comes
    // late then costs nothing, where a fixed interval would add up the lateness until a second, the change to 30
    // among them, is skipped.
    m_timekeeper.after(std::chrono::milliseconds(untilNextSecond(now())), this, [this] { tick(); });
}

void DashboardState::updateClockReadings()
{
    const qint64 current = now();
    if (current < m_greetingFrom || current >= m_greetingUntil) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(current);
        const QDateTime hourStart(local.date(), QTime(local.time().hour(), 0));
        m_greetingFrom = hourStart.toMSecsSinceEpoch();
        m_greetingUntil = hourStart.addSecs(3600).toMSecsSinceEpoch();
        const QString greetingNow = m_session ? vault::greeting(m_session->email, local.time().hour()) : QString();
        if (greetingNow != m_greeting) {
            m_greeting = greetingNow;
            Q_EMIT greetingChanged();
        }
    }
    const int seconds = vault::secondsRemaining(current);
    if (seconds == m_secondsRemaining)
        return;
    const bool opening = m_secondsRemaining == 0;
    m_secondsRemaining = seconds;
    Q_EMIT secondsRemainingChanged();
    // The reload follows the change to 30, not a schedule of its own: a late tick that skips past it starts
    // nothing in that period. The value at opening is start()'s business.
    if (seconds == codePeriodSeconds && !opening && m_session)
        refresh();
}

void DashboardState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void DashboardState::setAccounts(QList<api::VaultAccount> accounts)
{
    m_accounts = std::move(accounts);
    Q_EMIT accountsChanged();
    m_navigation.followAccounts();
}

void DashboardState::setAccountsError(const QString &error)
{
    if (m_accountsError == error)
        return;
    m_accountsError = error;
    Q_EMIT accountsErrorChanged();
}

void DashboardState::setEventsError(const QString &error)
{
    if (m_eventsError == error)
        return;
    m_eventsError = error;
    Q_EMIT eventsErrorChanged();
}

void DashboardState::setCopiedAccount(const QString &accountId)
{
    if (m_copiedAccount == accountId)
        return;
    m_copiedAccount = accountId;
    Q_EMIT copiedAccountChanged();
}

} // namespace vault
