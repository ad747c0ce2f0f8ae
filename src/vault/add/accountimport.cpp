// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/accountimport.h"

#include "vault/add/adddialoghost.h"
#include "vault/add/vaultmatch.h"

namespace vault {

namespace {

namespace message {
// Only marked for translation here; tr() looks the texts up when a note is built. The context
// string must stay the class's own name, as tr() searches under that.
const char *const inVault = QT_TRANSLATE_NOOP("vault::AccountImport", "Already in your vault");
const char *const repeated = QT_TRANSLATE_NOOP("vault::AccountImport", "Listed twice in this export");
const char *const skipped = QT_TRANSLATE_NOOP("vault::AccountImport", "Will be skipped");
const char *const waiting = QT_TRANSLATE_NOOP("vault::AccountImport", "Waiting to be added");
const char *const sending = QT_TRANSLATE_NOOP("vault::AccountImport", "Adding…");
const char *const added = QT_TRANSLATE_NOOP("vault::AccountImport", "Added");
const char *const notSent =
    QT_TRANSLATE_NOOP("vault::AccountImport", "Not added: the import was stopped before this account.");
} // namespace message

// Compared and sent as they stand, so not translated. The initial m_category in the header repeats
// the first and must stay spelt alike.
const QString work = QStringLiteral("Work");
const QString personal = QStringLiteral("Personal");

// The summary's rows, filtered in C++: hiding rows in the view would make the list lay out and build every one.
class NotAddedRows final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // The answer rests on StateRole alone, so whoever changes a row's state must emit
        // dataChanged afterwards for the summary list to follow.
        const auto state =
            sourceModel()->index(row, 0, parent).data(AccountImport::StateRole).value<AccountImport::State>();
        return state == AccountImport::State::Failed || state == AccountImport::State::NotSent;
    }
};

QString accounts(int count)
{
    return count == 1 ? QCoreApplication::translate("vault::AccountImport", "1 account")
                      : QCoreApplication::translate("vault::AccountImport", "%1 accounts").arg(count);
}

} // namespace

// The vault list is a snapshot that is not refreshed later: appendEntries() marks rows against it,
// and retryRun() relies on those marks meaning "before the import".
AccountImport::AccountImport(AddDialogHost &host, QList<api::VaultAccount> vault, QObject *parent)
    : QAbstractListModel(parent), m_host(host), m_notAdded(new NotAddedRows(this)), m_vault(std::move(vault))
{
    m_notAdded->setSourceModel(this);
}

void AccountImport::setEntries(const ImportEntries &entries)
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    appendEntries(entries);
}

bool AccountImport::addMigrationPart(const MigrationPart &part)
{
    const MigrationBatch::Outcome outcome = m_batch.accept(part);
    // Emitted whatever the outcome. A part the batch does not accept leaves the rows untouched.
    Q_EMIT batchChanged();
    setNotice(MigrationBatch::refusal(outcome, part.batchIndex));
    if (outcome != MigrationBatch::Outcome::Added)
        return false;
    appendEntries(part.entries);
    return true;
}

void AccountImport::appendEntries(const ImportEntries &entries)
{
    if (entries.isEmpty())
        return;
    // First and last index are both inclusive: 2 entries after 3 rows are 3 to 3 + 2 - 1 = 4. An
    // empty list would put the last before the first, hence the return above.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + entries.size() - 1));
    for (const ImportEntry &entry : entries) {
        Row row{entry};
        // A refused setup leaves nothing to compare or send. The row stays unticked, and nothing
        // in this class leads it out of Refused.
        if (!entry.setup) {
            row.state = State::Refused;
        } else {
            row.inVault = VaultMatch::isInVault(*entry.setup, m_vault);
            // The same account twice in one export, or in two codes of it, would be added twice.
            row.repeated = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const Row &earlier) {
                return earlier.entry.setup && VaultMatch::sameSetup(*earlier.entry.setup, *entry.setup);
            });
            // For A, B, A in one export, with B already in the vault, only the first A starts
            // ticked. The user may still tick the others, which are then added again.
            row.ticked = !row.inVault && !row.repeated;
        }
        m_rows.append(std::move(row));
    }
    endInsertRows();
    Q_EMIT ticksChanged();
}

int AccountImport::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AccountImport::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case ServiceRole:
        return row.entry.service;
    case LoginRole:
        return row.entry.login;
    case NoteRole:
        return noteFor(row);
    case TickedRole:
        return row.ticked;
    case TickableRole:
        // Depends on the stage as well as the row, so run() emits dataChanged for all rows after
        // it enters Adding.
        return m_stage == Stage::Review && row.state == State::Ready;
    case StateRole:
        return QVariant::fromValue(row.state);
    default:
        return {};
    }
}

QHash<int, QByteArray> AccountImport::roleNames() const
{
    return {{ServiceRole, "service"}, {LoginRole, "login"},       {NoteRole, "note"},
            {TickedRole, "ticked"},   {TickableRole, "tickable"}, {StateRole, "state"}};
}

QString AccountImport::noteFor(const Row &row) const
{
    switch (row.state) {
    case State::Refused:
        return row.entry.setup.error().message;
    case State::Waiting:
        return tr(message::waiting);
    case State::Sending:
        return tr(message::sending);
    case State::Added:
        return tr(message::added);
    case State::Failed:
        return tr("Not added: %1").arg(row.failure);
    case State::NotSent:
        return tr(message::notSent);
    case State::Ready:
        break;
    }
    if (row.inVault || row.repeated) {
        // An account that is both in the vault and listed earlier is marked as in the vault.
        // Ticked for Work, it reads "Already in your vault · will be added again to Work".
        const QString mark = row.inVault ? tr(message::inVault) : tr(message::repeated);
        return row.ticked ? mark + QStringLiteral(" · will be added again to ") + m_category : mark;
    }
    return row.ticked ? tr("Will be added to %1").arg(m_category) : tr(message::skipped);
}

void AccountImport::setCategory(const QString &category)
{
    // Anything but Personal becomes Work. After the review the category is fixed, because run()
    // reads it anew for each account and one run must not be split over two.
    const QString chosen = category == personal ? personal : work;
    if (m_stage != Stage::Review || m_category == chosen)
        return;
    m_category = chosen;
    Q_EMIT categoryChanged();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NoteRole});
}

QStringList AccountImport::categories() const
{
    return {work, personal};
}

int AccountImport::tickedCount() const
{
    // The state is tested too, since rows keep their tick after they are sent.
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                             [](const Row &row) { return row.ticked && row.state == State::Ready; }));
}

QString AccountImport::addButtonText() const
{
    //: Button: %1 is the number of accounts, as in "3 accounts".
    return tr("Add %1").arg(accounts(tickedCount()));
}

QString AccountImport::foundText() const
{
    const auto refused =
        int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.state == State::Refused; }));
    const QString found = accounts(int(m_rows.size()));
    return refused == 0 ? tr("Found %1.").arg(found)
                        : tr("Found %1: %2 cannot be imported.").arg(found, QString::number(refused));
}

QString AccountImport::progressText() const
{
    // Tested first because m_stopping may still be set from the run before a retry; only run()
    // clears it.
    if (m_checking)
        return tr("Checking your vault for the accounts that failed…");
    if (m_stopping)
        return tr("Stopping after account %1 of %2…").arg(m_done + 1).arg(m_total);
    // m_done reaches m_total while the final reload still runs; qMin() then keeps "3 of 3" from
    // becoming "4 of 3".
    return tr("Adding %1 of %2…").arg(qMin(m_done + 1, m_total)).arg(m_total);
}

QString AccountImport::summaryText() const
{
    // Over every run of this import, so that a retry's summary speaks of the whole import.
    const auto count = [this](auto pick) { return int(std::count_if(m_rows.cbegin(), m_rows.cend(), pick)); };
    // Rows left unticked count on neither side. With 5 added and 2 not, the text is "Added 5 of 7
    // accounts. These 2 were not added:".
    const int added = count([](const Row &row) { return row.state == State::Added; });
    const int notAdded =
        count([](const Row &row) { return row.state == State::Failed || row.state == State::NotSent; });
    if (notAdded == 0)
        return tr("Added %1 to your vault.").arg(accounts(added));
    return tr("Added %1 of %2. %3 not added:")
        .arg(QString::number(added), accounts(added + notAdded),
             notAdded == 1 ? tr("This one was") : tr("These %1 were").arg(notAdded));
}

bool AccountImport::canRetry() const
{
    // Announced by stageChanged, like summaryText(), so run() settles the row states before it
    // moves to Summary.
    return m_stage == Stage::Summary && std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) {
               return row.state == State::Failed || row.state == State::NotSent;
           });
}

void AccountImport::setTicked(int row, bool ticked)
{
    if (m_stage != Stage::Review || row < 0 || row >= m_rows.size() || m_rows.at(row).state != State::Ready ||
        m_rows.at(row).ticked == ticked)
        return;
    m_rows[row].ticked = ticked;
    rowChanged(row);
    Q_EMIT ticksChanged();
}

void AccountImport::add()
{
    if (m_stage != Stage::Review || tickedCount() == 0)
        return;
    // run() sends Waiting rows alone, so they are chosen before it counts them. Its task is not
    // awaited: it starts at once and returns here at its first wait.
    for (Row &row : m_rows) {
        if (row.ticked && row.state == State::Ready)
            row.state = State::Waiting;
    }
    run();
}

void AccountImport::retry()
{
    if (canRetry())
        retryRun();
}

QCoro::Task<void> AccountImport::retryRun()
{
    const QPointer<AccountImport> self(this);
    // A request that failed on its way back may have added its account all the same: the vault, loaded afresh,
    // tells for an account that was not in it before the import.
    const bool anyFailed =
        std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.state == State::Failed; });
    // Accounts that were merely not sent need no check, so after a plain stop a retry goes
    // straight to sending. Entering Adding before the wait makes canRetry() false, and a second
    // press does nothing.
    if (anyFailed) {
        m_checking = true;
        setStage(Stage::Adding);
        Q_EMIT progressChanged();
        co_await m_host.reloadVault();
        if (!self || !m_shown)
            co_return;
        m_checking = false;
    }
    const QList<api::VaultAccount> vault = m_host.vaultAccounts();
    for (Row &row : m_rows) {
        // An account whose answer got lost but which is now in the vault becomes Added and is not
        // sent twice. One that was there beforehand proves nothing by its presence and is sent
        // again.
        if (row.state == State::Failed && !row.inVault && VaultMatch::isInVault(*row.entry.setup, vault))
            row.state = State::Added;
        else if (row.state == State::Failed || row.state == State::NotSent)
            row.state = State::Waiting;
    }
    if (std::none_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.state == State::Waiting; })) {
        setStage(Stage::Summary);
        Q_EMIT stageChanged();
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NoteRole, TickableRole, StateRole});
        co_return;
    }
    co_await run();
}

void AccountImport::stop()
{
    if (!canStop())
        return;
    // Only a flag: run() reads it before sending the next account, and the request already out is
    // awaited as usual.
    m_stopping = true;
    Q_EMIT progressChanged();
}

void AccountImport::close()
{
    m_shown = false;
}

QCoro::Task<void> AccountImport::run()
{
    // The object may be deleted while a request is out. After a wait self is therefore tested
    // first, as m_shown is itself a member of that object.
    const QPointer<AccountImport> self(this);
    // Covers this run only: a retry of 2 accounts out of 7 counts "1 of 2".
    m_total =
        int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.state == State::Waiting; }));
    m_done = 0;
    m_stopping = false;
    setNotice({});
    setStage(Stage::Adding);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NoteRole, TickableRole, StateRole});
    Q_EMIT progressChanged();

    for (int at = 0; at < m_rows.size(); ++at) {
        if (m_rows.at(at).state != State::Waiting)
            continue;
        if (m_stopping) {
            // After a stop the loop goes on, to give the remaining rows a final state. Stopped
            // during the second of 4, it leaves m_done at 2 and the last two NotSent, open to a
            // retry.
            m_rows[at].state = State::NotSent;
            rowChanged(at);
            continue;
        }
        m_rows[at].state = State::Sending;
        m_sendingRow = at;
        rowChanged(at);
        Q_EMIT progressChanged();
        // A copy gets the category and is sent; the entry keeps its setup in case the row is tried
        // again.
        api::NewAccount account = *m_rows.at(at).entry.setup;
        account.category = m_category;
        const core::Result<void> sent = co_await m_host.sendAccount(std::move(account));
        // Closed meanwhile, the dialog keeps no state; what was sent is in the vault and the next load shows it.
        if (!self || !m_shown)
            co_return;
        // Fetched after the wait, since a reference held across it could dangle if the list
        // changed meanwhile.
        Row &row = m_rows[at];
        row.state = sent ? State::Added : State::Failed;
        row.failure = sent ? QString() : sent.error().message;
        // Failures count as done too, so the reload below runs even when nothing was added.
        ++m_done;
        rowChanged(at);
        Q_EMIT progressChanged();
    }

    // Once, whatever came back: a failed request may still have reached the vault.
    if (m_done > 0) {
        co_await m_host.reloadVault();
        if (!self || !m_shown)
            co_return;
    }
    // What was added is done; the rest keep their ticks for a retry.
    setStage(Stage::Summary);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {TickableRole});
}

void AccountImport::setStage(Stage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    Q_EMIT stageChanged();
}

void AccountImport::setNotice(const QString &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

void AccountImport::rowChanged(int row)
{
    // Service and login are left out, as they do not change once a row is appended.
    Q_EMIT dataChanged(index(row), index(row), {NoteRole, TickedRole, TickableRole, StateRole});
}

} // namespace vault
