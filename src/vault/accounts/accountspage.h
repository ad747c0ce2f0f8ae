// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/accounts/accountcardmodel.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vault {

class DashboardState;

/// @brief The Accounts page: its figures, filter tabs, section label, the grid of cards, the empty note and
/// the remove-account dialog. It keeps no state of its own beyond the removal under way; everything else is
/// drawn from the dashboard's state.
class AccountsPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard makes its Accounts page")

    Q_PROPERTY(vault::AccountCardModel *cards READ cards CONSTANT)
    Q_PROPERTY(int accountCount READ accountCount NOTIFY figuresChanged)
    Q_PROPERTY(int sharedAccountCount READ sharedAccountCount NOTIFY figuresChanged)
    Q_PROPERTY(QStringList filterNames READ filterNames CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY filterChanged)
    /// The filter's name in capitals, before the count of visible accounts.
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY filterChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY visibleChanged)
    /// The note below the grid when no account shows: that the vault is loading, empty, or that nothing matches.
    /// Empty while any account is visible, and after a first load that failed (the error banner speaks then).
    Q_PROPERTY(QString emptyNote READ emptyNote NOTIFY visibleChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    /// The filled part of every card's countdown track.
    Q_PROPERTY(qreal countdownFraction READ countdownFraction NOTIFY countdownChanged)
    /// The remove-account dialog's sentence; empty once its account has gone from the list.
    Q_PROPERTY(QString removeText READ removeText NOTIFY removeDialogChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY removeDialogChanged)
    Q_PROPERTY(bool removing READ removing NOTIFY removeDialogChanged)

public:
    explicit AccountsPage(DashboardState &state, QObject *parent = nullptr);

    AccountCardModel *cards() { return &m_cards; }
    int accountCount() const;
    int sharedAccountCount() const;
    QStringList filterNames() const;
    int filterIndex() const;
    QString sectionTitle() const;
    int visibleCount() const { return m_cards.cardCount(); }
    QString emptyNote() const;
    QString countdownText() const;
    qreal countdownFraction() const;
    QString removeText() const;
    bool canRemove() const;
    bool removing() const { return m_removing; }

    /// @brief The dashboard's clock, by which the cards' entrance times are given.
    Q_INVOKABLE double now() const;
    Q_INVOKABLE void chooseFilter(int index);
    /// @brief Removes the remove dialog's account, reloads, then closes the dialog with "Account removed".
    QCoro::Task<void> removeAccount();
    Q_INVOKABLE void removeDialogAccount();

Q_SIGNALS:
    void figuresChanged();
    void filterChanged();
    void visibleChanged();
    void countdownChanged();
    void removeDialogChanged();

private:
    void showVisibleAccounts();
    void updateCodes();
    AccountCardModel::CodeContext codeContext() const;
    void setRemoving(bool removing);

    DashboardState &m_state;
    AccountCardModel m_cards;
    bool m_removing = false;
};

} // namespace vault
