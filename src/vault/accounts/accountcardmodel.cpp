// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/accounts/accountcardmodel.h"

#include "vault/rules/accountfilter.h"
#include "vault/rules/codedisplay.h"
#include "vault/rules/servicelogo.h"

#include <QSet>

namespace vault {

namespace {

// Keeps a list of cards in step with the visible accounts and tells views which rows and roles
// changed. A full update first drops the cards that left, then either merges new cards between
// those that stay or, when the order changed, resets the model. Between full updates only the code
// part of a card is refreshed, from the account stored in it. The add card is not stored: it is an
// extra row after the last account card, governed by a flag. Row changes to the list sit between
// the matching begin and end calls, as Qt's model contract requires.
constexpr int shownMemberAvatars = 3;

// Takes the first character of at most the first three members, so five members give three
// initials. The minimum is needed because `first()` must not be asked for more entries than the
// list holds.
QStringList memberInitials(const QStringList &members)
{
    QStringList initials;
    for (const QString &member : members.first(std::min<qsizetype>(members.size(), shownMemberAvatars)))
        initials.append(member.left(1).toUpper());
    return initials;
}

/// Everything a card shows besides its code.
bool sameCardFace(api::VaultAccount before, api::VaultAccount after)
{
    // Both accounts are copies, so blanking their code fields leaves the caller's cards untouched.
    // What still differs afterwards is something other than the code or its expiry.
    for (api::VaultAccount *account : {&before, &after}) {
        account->code.reset();
        account->expiresAt = 0;
        account->hasCodeMember = false;
        account->hasExpiresAtMember = false;
    }
    return before == after;
}

} // namespace

void AccountCardModel::show(const QList<api::VaultAccount> &visible, const CodeContext &context)
{
    QSet<QString> ids;
    for (const api::VaultAccount &account : visible)
        ids.insert(account.id);
    // Must come before the order check: a card whose account has left would never be found in
    // `visible`, and every such removal would end in a full reset.
    removeCardsNotIn(ids);

    if (!keepsOrderOf(visible)) {
        // The server reordered the accounts: rebuild, but cards keep the time they joined.
        QHash<QString, qint64> joined;
        for (const Card &card : std::as_const(m_cards))
            joined.insert(card.account.id, card.joinedAt);
        beginResetModel();
        m_cards.clear();
        for (const api::VaultAccount &account : visible) {
            Card card = cardFor(account, context);
            // An id that had no card before falls back to `context.now`, just as a newly inserted
            // card does.
            card.joinedAt = joined.value(card.account.id, context.now);
            m_cards.append(card);
        }
        endResetModel();
        return;
    }

    // What remains is in the new order; walk both lists and insert each run of new cards at once.
    int row = 0;
    // With cards A, C and visible A, B, D, C: A is updated at row 0, B and D collect in the run,
    // and C triggers their insertion at row 1. Row then becomes 3, where C now sits and is
    // updated.
    QList<Card> run;
    for (const api::VaultAccount &account : visible) {
        Card card = cardFor(account, context);
        if (row < m_cards.size() && m_cards[row].account.id == card.account.id) {
            insertCards(row, run);
            row += static_cast<int>(run.size());
            run.clear();
            updateCard(row, std::move(card));
            ++row;
            continue;
        }
        card.joinedAt = context.now;
        run.append(std::move(card));
    }
    // New accounts after the last kept card have no match to trigger their insertion, so they are
    // added here.
    insertCards(row, run);
}

void AccountCardModel::updateCodes(const CodeContext &context)
{
    // Runs every second over the whole vault: the accounts themselves are neither copied nor compared. A card's
    // code text follows from its code, which changes only with the account, and from whether codes are hidden
    // and the code still valid: only where one of those two changed is the text made again.
    for (int row = 0; row < m_cards.size(); ++row) {
        Card &card = m_cards[row];
        if (context.hideCodes == card.codeHidden && hasLiveCode(card.account, context.now) == card.canCopy &&
            isCopied(card.account, context) == card.copied)
            continue;
        CodeFace face = codeFaceFor(card.account, context);
        const QList<int> roles = changedCodeRoles(card, face);
        // Stored even when no role changed. Otherwise a card whose text is the same hidden or
        // shown would fail the cheap test above on every tick.
        card.codeHidden = context.hideCodes;
        if (roles.isEmpty())
            continue;
        card.codeText = std::move(face.codeText);
        card.canCopy = face.canCopy;
        card.copied = face.copied;
        Q_EMIT dataChanged(index(row), index(row), roles);
    }
}

void AccountCardModel::setAddCardInGrid(bool inGrid)
{
    if (m_addCardInGrid == inGrid)
        return;
    // The add card's row is the one just past the account cards, for insertion and removal alike:
    // with 4 cards it is row 4. The flag flips between the begin and end calls because
    // `rowCount()` reads it.
    const int row = cardCount();
    if (inGrid) {
        beginInsertRows({}, row, row);
        m_addCardInGrid = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_addCardInGrid = false;
        endRemoveRows();
    }
    Q_EMIT addCardInGridChanged();
}

int AccountCardModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so no row has children.
    if (parent.isValid())
        return 0;
    return cardCount() + (m_addCardInGrid ? 1 : 0);
}

QVariant AccountCardModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The add card answers every role with an empty value, so views can read all roles from any row.
    static const Card addCard;
    // The index check has already bounded the row by `rowCount()`, so a row at or past the card
    // count can only be the add card, and `m_cards` is not read out of range.
    const bool isAddCard = index.row() >= cardCount();
    const Card &card = isAddCard ? addCard : m_cards[index.row()];
    const api::VaultAccount &account = card.account;
    switch (static_cast<Role>(role)) {
    case AccountIdRole:
        return account.id;
    case NameRole:
        return account.name;
    case LoginRole:
        return account.login;
    case LogoRole:
        return serviceLogoKey(serviceLogo(account.name));
    case LogoStyleHookRole:
        return account.name.toLower();
    case CodeTextRole:
        return card.codeText;
    case CanCopyRole:
        return card.canCopy;
    case CopiedRole:
        return card.copied;
    case CodeErrorRole:
        return account.codeError;
    case CategoryRole:
        return account.category;
    case CategoryStyleRole:
        return account.category.toLower();
    // Any category other than "personal" in some letter case, an empty one included, counts as
    // work.
    case CategoryKindRole:
        return account.category.compare(QLatin1String("personal"), Qt::CaseInsensitive) == 0 ? PersonalCategory
                                                                                             : WorkCategory;
    case SharedRole:
        return isSharedAccount(account);
    case MemberInitialsRole:
        return memberInitials(account.members);
    case ShareTextRole:
        return account.shared ? tr("Shared with you") : tr("Shared with %1").arg(account.members.size());
    case ManageLabelRole:
        return tr("Manage %1").arg(account.name);
    case CopyLabelRole:
        return tr("Copy %1 code").arg(account.name);
    // A card that joined at 1000 and now sits in row 3 enters at 1000 + 45 × 3 = 1135.
    case EntranceAtRole:
        // By its place now, not the one it had when it joined: a search's first match enters first.
        return isAddCard ? 0 : card.joinedAt + entranceStagger * index.row();
    case AddCardRole:
        return isAddCard;
    }
    return {};
}

QHash<int, QByteArray> AccountCardModel::roleNames() const
{
    return {
        {AccountIdRole, "accountId"},
        {NameRole, "name"},
        {LoginRole, "login"},
        {LogoRole, "logo"},
        {LogoStyleHookRole, "logoStyleHook"},
        {CodeTextRole, "codeText"},
        {CanCopyRole, "canCopy"},
        {CopiedRole, "copied"},
        {CodeErrorRole, "codeError"},
        {CategoryRole, "category"},
        {CategoryStyleRole, "categoryStyle"},
        {CategoryKindRole, "categoryKind"},
        {SharedRole, "shared"},
        {MemberInitialsRole, "memberInitials"},
        {ShareTextRole, "shareText"},
        {ManageLabelRole, "manageLabel"},
        {CopyLabelRole, "copyLabel"},
        {EntranceAtRole, "entranceAt"},
        {AddCardRole, "addCard"},
    };
}

AccountCardModel::CodeFace AccountCardModel::codeFaceFor(const api::VaultAccount &account, const CodeContext &context)
{
    return {codeText(account, context.hideCodes, context.now), hasLiveCode(account, context.now),
            isCopied(account, context)};
}

// The empty-id test keeps an account without an id from matching an empty `copiedAccount`, which
// is the context's default.
bool AccountCardModel::isCopied(const api::VaultAccount &account, const CodeContext &context)
{
    return !account.id.isEmpty() && account.id == context.copiedAccount;
}

// Leaves the joining time at 0; `show()` sets it for new and rebuilt cards, and `updateCard()`
// carries it over for kept ones.
AccountCardModel::Card AccountCardModel::cardFor(const api::VaultAccount &account, const CodeContext &context)
{
    CodeFace face = codeFaceFor(account, context);
    return {account, std::move(face.codeText), face.canCopy, face.copied, 0, context.hideCodes};
}

// Relies on the order of the Role enum: the loop covers every role before AddCardRole, so a new
// role must be declared ahead of it to be announced. AddCardRole is left out because it is false
// for every account card.
QList<int> AccountCardModel::changedRoles(const Card &before, const Card &after)
{
    if (!sameCardFace(before.account, after.account)) {
        QList<int> all;
        for (int role = AccountIdRole; role < AddCardRole; ++role)
            all.append(role);
        return all;
    }
    return changedCodeRoles(before, {after.codeText, after.canCopy, after.copied});
}

QList<int> AccountCardModel::changedCodeRoles(const Card &before, const CodeFace &after)
{
    QList<int> roles;
    if (before.codeText != after.codeText)
        roles.append(CodeTextRole);
    if (before.canCopy != after.canCopy)
        roles.append(CanCopyRole);
    if (before.copied != after.copied)
        roles.append(CopiedRole);
    return roles;
}

// Walks from the end so that a removal does not shift rows still to be checked, and removes each
// unbroken run in one step. With A, B, C, D, E and ids A and D, row 4 goes first, then rows 1 to 2
// together.
void AccountCardModel::removeCardsNotIn(const QSet<QString> &ids)
{
    for (int last = static_cast<int>(m_cards.size()) - 1; last >= 0;) {
        if (ids.contains(m_cards[last].account.id)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !ids.contains(m_cards[first - 1].account.id))
            --first;
        beginRemoveRows({}, first, last);
        m_cards.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
}

// Tests whether the cards form a subsequence of `visible`: cards A, C fit A, B, C, while C, A do
// not. An empty grid passes, so the first fill is an insertion rather than a reset.
bool AccountCardModel::keepsOrderOf(const QList<api::VaultAccount> &visible) const
{
    qsizetype place = 0;
    for (const Card &card : m_cards) {
        while (place < visible.size() && visible[place].id != card.account.id)
            ++place;
        if (place == visible.size())
            return false;
        ++place;
    }
    return true;
}

void AccountCardModel::insertCards(int row, const QList<Card> &cards)
{
    if (cards.isEmpty())
        return;
    // The last row is inclusive, so two cards at row 3 announce rows 3 to 4. An empty list would
    // give an end before the start, hence the early return.
    beginInsertRows({}, row, row + static_cast<int>(cards.size()) - 1);
    for (qsizetype offset = 0; offset < cards.size(); ++offset)
        m_cards.insert(row + offset, cards[offset]);
    endInsertRows();
}

void AccountCardModel::updateCard(int row, Card card)
{
    Card &current = m_cards[row];
    // Carried over before the comparison and the move, so a kept card does not start its entrance
    // again.
    card.joinedAt = current.joinedAt;
    const QList<int> roles = changedRoles(current, card);
    current = std::move(card);
    if (!roles.isEmpty())
        Q_EMIT dataChanged(index(row), index(row), roles);
}

} // namespace vault
