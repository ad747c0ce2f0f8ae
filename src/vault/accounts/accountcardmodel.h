// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace vault {

/// @brief The Accounts page's grid: one row per visible account, then the add card when it sits in the grid.
///
/// Rows are matched by account id from one update to the next, so a reload or a new filter changes only
/// what differs: cards that stay keep their delegates (and do not enter again), and the code cycle touches
/// only the roles whose text changed.
class AccountCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Accounts page fills its grid")
    /// False where the add card is drawn below the grid as a strip of its own.
    Q_PROPERTY(bool addCardInGrid READ addCardInGrid WRITE setAddCardInGrid NOTIFY addCardInGridChanged)

public:
    enum Role {
        AccountIdRole = Qt::UserRole + 1,
        NameRole,
        LoginRole,
        LogoRole,
        LogoStyleHookRole,
        CodeTextRole,
        CanCopyRole,
        CopiedRole,
        CodeErrorRole,
        CategoryRole,
        CategoryStyleRole,
        CategoryKindRole,
        SharedRole,
        MemberInitialsRole,
        ShareTextRole,
        ManageLabelRole,
        CopyLabelRole,
        EntranceAtRole,
        AddCardRole,
    };

    /// @brief Which of the two chips a card's category is drawn in.
    enum Category { WorkCategory, PersonalCategory };
    Q_ENUM(Category)

    /// @brief What every card's code depends on besides its account.
    struct CodeContext
    {
        bool hideCodes = false;
        QString copiedAccount;
        qint64 now = 0;
    };

    /// Each card's entrance waits this long per card before it in the grid as shown.
    static constexpr qint64 entranceStagger = 45;

    using QAbstractListModel::QAbstractListModel;

    /// @brief Shows these accounts, in this order. A card new to the grid joins it at `context.now`; every card
    /// enters at the time it joined plus the stagger of its place now.
    void show(const QList<api::VaultAccount> &visible, const CodeContext &context);
    /// @brief Re-reads the codes after the clock, the hide-codes flag or the copied account changed.
    void updateCodes(const CodeContext &context);

    bool addCardInGrid() const { return m_addCardInGrid; }
    void setAddCardInGrid(bool inGrid);
    int cardCount() const { return static_cast<int>(m_cards.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void addCardInGridChanged();

private:
    struct Card
    {
        api::VaultAccount account;
        QString codeText;
        bool canCopy = false;
        bool copied = false;
        qint64 joinedAt = 0;
        /// Whether codeText was worked out while codes were hidden.
        bool codeHidden = false;
    };

    /// What a card shows of its code.
    struct CodeFace
    {
        QString codeText;
        bool canCopy = false;
        bool copied = false;
    };

    static CodeFace codeFaceFor(const api::VaultAccount &account, const CodeContext &context);
    static bool isCopied(const api::VaultAccount &account, const CodeContext &context);
    static Card cardFor(const api::VaultAccount &account, const CodeContext &context);
    static QList<int> changedRoles(const Card &before, const Card &after);
    static QList<int> changedCodeRoles(const Card &before, const CodeFace &after);
    void removeCardsNotIn(const QSet<QString> &ids);
    bool keepsOrderOf(const QList<api::VaultAccount> &visible) const;
    void insertCards(int row, const QList<Card> &cards);
    void updateCard(int row, Card card);

    QList<Card> m_cards;
    bool m_addCardInGrid = true;
};

} // namespace vault
