// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/activityevent.h"
#include "api/endpoint.h"
#include "api/replyreader.h"
#include "api/sessionuser.h"
#include "api/vaultaccount.h"
#include "core/result.h"
#include "vault/dashboard/dashboardservices.h"
#include "vault/dashboard/navigation.h"
#include "vault/dashboard/toast.h"
#include "vault/rules/accountfilter.h"
#include "vault/rules/timekeeper.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vault {

/// @brief The signed-in view of the vault while it is open: the session, the accounts with their codes, the
/// activity events and the 30-second code cycle, with the operations every page and dialog shares. Where the
/// person is (page and dialog) and the status message are objects of their own beside it.
///
/// Only the newest load started under the current session writes accounts, events, errors and the loading
/// flag; the session is compared by identity, so a load begun before a sign-out never touches the state.
/// When the session ends the exit given at opening runs once; the owner should delete the state later, not
/// from inside that call.
class DashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The route frame opens the dashboard for a signed-in person")

    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(QString avatarInitials READ avatarInitials NOTIFY sessionChanged)
    /// The signed-in person's address, in lower case; empty once the session has ended.
    Q_PROPERTY(QString email READ email NOTIFY sessionChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY greetingChanged)
    Q_PROPERTY(int secondsRemaining READ secondsRemaining NOTIFY secondsRemainingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString accountsError READ accountsError NOTIFY accountsErrorChanged)
    Q_PROPERTY(QString eventsError READ eventsError NOTIFY eventsErrorChanged)
    Q_PROPERTY(int pendingRequestCount READ pendingRequestCount NOTIFY accountsChanged)
    Q_PROPERTY(QString pendingRequestLabel READ pendingRequestLabel NOTIFY accountsChanged)
    Q_PROPERTY(QStringList peopleWithAccess READ peopleWithAccess NOTIFY accountsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool hideCodes READ hideCodes WRITE setHideCodes NOTIFY hideCodesChanged)
    Q_PROPERTY(QString copiedAccount READ copiedAccount NOTIFY copiedAccountChanged)
    Q_PROPERTY(vault::Navigation *navigation READ navigation CONSTANT)
    Q_PROPERTY(vault::Toast *toast READ toast CONSTANT)

public:
    using Exit = std::function<void()>;

    /// @param session the signed-in person, whose address is verified
    /// @param exit closes the dashboard; runs once, when the session ends
    DashboardState(DashboardServices &services, api::SessionUser session, Exit exit,
                   Timekeeper &timekeeper = SystemTimekeeper::instance(), QObject *parent = nullptr);
    ~DashboardState() override;

    /// @brief Opens the dashboard: starts the one-second tick and the first load.
    void start();

    bool hasSession() const { return m_session != nullptr; }
    /// @brief The signed-in person; nothing once the session has ended.
    const api::SessionUser *session() const { return m_session.get(); }
    QString avatarInitials() const;
    QString email() const { return m_session ? m_session->email : QString(); }
    QString greeting() const { return m_greeting; }
    int secondsRemaining() const { return m_secondsRemaining; }
    bool loading() const { return m_loading; }
    /// @brief Whether a load of the accounts has succeeded since the dashboard opened: until then an empty list
    /// says nothing about the vault.
    bool accountsLoaded() const { return m_accountsLoaded; }
    QString accountsError() const { return m_accountsError; }
    QString eventsError() const { return m_eventsError; }
    const QList<api::VaultAccount> &accounts() const { return m_accounts; }
    const QList<api::ActivityEvent> &events() const { return m_events; }
    /// @brief The loaded account with this id; nothing when the list has none.
    std::optional<api::VaultAccount> accountWithId(const QString &accountId) const;
    int pendingRequestCount() const;
    QString pendingRequestLabel() const;
    int sharedAccountCount() const;
    QStringList peopleWithAccess() const;
    AccountFilter filter() const { return m_filter; }
    QString searchText() const { return m_searchText; }
    bool hideCodes() const { return m_hideCodes; }
    QString copiedAccount() const { return m_copiedAccount; }
    Navigation *navigation() { return &m_navigation; }
    const Navigation *navigation() const { return &m_navigation; }
    Toast *toast() { return &m_toast; }
    /// @brief The account a bound dialog works on, looked up afresh; nothing when it has gone from the list.
    std::optional<api::VaultAccount> dialogAccount() const;
    /// @brief The dashboard's clock, in milliseconds since the Unix epoch.
    qint64 now() const { return m_timekeeper.now(); }

    void setFilter(AccountFilter filter);
    void setSearchText(const QString &text);
    void setHideCodes(bool hide);

    /// @brief Every request of the dashboard and its pages: the API client's request with the current
    /// session. A 401 to a request outside "/auth/" ends the session, if it is still the one the request was
    /// made with; every failure then reaches the caller unchanged.
    [[nodiscard]] QCoro::Task<core::Result<QJsonValue>> vaultRequest(QString path, api::RequestOptions options = {});

    template <typename Reply>
    [[nodiscard]] QCoro::Task<core::Result<Reply>> vaultRequest(api::Endpoint<Reply> endpoint)
    {
        const auto answer = co_await vaultRequest(endpoint.path, endpoint.options);
        if (!answer)
            co_return tl::unexpected(answer.error());
        co_return api::ReplyReader<Reply>::read(*answer);
    }

    /// @brief Reloads the accounts and events; finishes when both have settled.
    QCoro::Task<void> refreshVault();
    /// @brief Copies the account's code, marks it copied and reports the copy.
    QCoro::Task<void> copyCode(api::VaultAccount account);
    /// @brief Writes text to the clipboard through the host, for a page's own copy buttons; a failure carries
    /// the clipboard's message.
    [[nodiscard]] core::Result<void> copyText(const QString &text);
    /// @brief "/auth/logout" (its outcome ignored), then the identity sign-out, then the exit; these two come
    /// after two seconds at most, whether the server has answered by then or not.
    QCoro::Task<void> signOut();
    /// @brief Whether deleting the account asks for the password first.
    bool hasPasswordSignIn() const { return m_services.hasPasswordSignIn(); }
    /// @brief Deletes the person's own account: the password check when they sign in with one, DELETE
    /// "/auth/account", the identity sign-out, then the exit with no notice. Never "/auth/logout". The first
    /// failure stops it and comes back unchanged; busy and the dialog error are the caller's.
    [[nodiscard]] QCoro::Task<core::Result<void>> deleteOwnAccount(QString password);

    /// @brief `refreshVault` for the interface ("Retry" and the pages).
    Q_INVOKABLE void refresh();
    /// @brief `copyCode` for the account with this id, as the card's copy button asks.
    Q_INVOKABLE void copyCodeOf(const QString &accountId);
    /// @brief Copies what a person picked out of a shown text, as any text is copied: no toast, no report.
    Q_INVOKABLE void copySelectedText(const QString &text);
    Q_INVOKABLE void signOutNow();
    /// @brief Leaves the dashboard for another sign-in: the identity sign-out, then the exit, with no word to the
    /// vault server.
    Q_INVOKABLE void switchAccount();
    /// @brief The window gained the keyboard focus: the vault reloads.
    Q_INVOKABLE void windowGainedFocus();

Q_SIGNALS:
    void sessionChanged();
    void greetingChanged();
    void secondsRemainingChanged();
    /// Every tick of the one-second timer, changed or not: codes that expired meanwhile stop showing.
    void ticked();
    void loadingChanged();
    void accountsErrorChanged();
    void eventsErrorChanged();
    void accountsChanged();
    void eventsChanged();
    void filterChanged();
    void searchTextChanged();
    void hideCodesChanged();
    void copiedAccountChanged();

private:
    using SessionHandle = std::shared_ptr<const api::SessionUser>;

    /// @brief What makes a load's results worth writing: it is still the newest, under the same session.
    struct LoadTicket
    {
        int generation = 0;
        SessionHandle session;
    };

    bool isCurrent(const LoadTicket &ticket) const;
    QCoro::Task<void> settleAccounts(LoadTicket ticket, QCoro::Task<core::Result<QList<api::VaultAccount>>> load);
    QCoro::Task<void> settleEvents(LoadTicket ticket, QCoro::Task<core::Result<QList<api::ActivityEvent>>> load);
    void endSessionOnRefusal(const core::AppError &error, const QString &path, const SessionHandle &madeWith);
    /// @brief Gives up what the newest load still has out.
    void abandonLoad();
    void endSession();
    void tick();
    void scheduleTick();
    void updateClockReadings();
    void setLoading(bool loading);
    void setAccounts(QList<api::VaultAccount> accounts);
    void setAccountsError(const QString &error);
    void setEventsError(const QString &error);
    void setCopiedAccount(const QString &accountId);

    DashboardServices &m_services;
    Timekeeper &m_timekeeper;
    Exit m_exit;
    SessionHandle m_session;
    QList<api::VaultAccount> m_accounts;
    QList<api::ActivityEvent> m_events;
    AccountFilter m_filter = AccountFilter::AllAccounts;
    QString m_searchText;
    int m_secondsRemaining = 0;
    QString m_greeting;
    /// The local hour the greeting was worked out for, as the clock's span [from, until): the local time is
    /// read again only once the clock leaves it, not on every tick.
    qint64 m_greetingFrom = 0;
    qint64 m_greetingUntil = 0;
    QString m_copiedAccount;
    bool m_hideCodes = false;
    bool m_loading = true;
    bool m_accountsLoaded = false;
    QString m_accountsError;
    QString m_eventsError;
    int m_loadGeneration = 0;
    /// The newest load's requests are given up when it goes.
    QPointer<QObject> m_loadScope;
    Navigation m_navigation;
    Toast m_toast;
};

} // namespace vault
