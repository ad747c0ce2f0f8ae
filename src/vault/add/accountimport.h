// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"
#include "vault/add/importentry.h"
#include "vault/add/migrationbatch.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace vault {

class AddDialogHost;

/// @brief Importing many accounts at once in the add dialog: the review list of what an export holds, then
/// adding the ticked ones one at a time, and the summary with a way to try the failed ones again.
///
/// Each row shows the service and login and what will happen to it, never the key. An account the setup rules
/// refuse cannot be ticked; one already in the vault, or listed twice, starts unticked. Adding sends the dialog's add
/// request for one account after another and reloads the vault once at the end; a stop waits for the request under way,
/// so every account is either added once or listed as not added.
class AccountImport : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The add dialog starts an import")

    Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY ticksChanged)
    /// How many accounts the export holds and how many of them can be added.
    Q_PROPERTY(QString foundText READ foundText NOTIFY ticksChanged)
    Q_PROPERTY(QString addButtonText READ addButtonText NOTIFY ticksChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(int done READ done NOTIFY progressChanged)
    Q_PROPERTY(int total READ total NOTIFY progressChanged)
    Q_PROPERTY(bool stopping READ stopping NOTIFY progressChanged)
    Q_PROPERTY(bool canStop READ canStop NOTIFY progressChanged)
    /// The row whose add request is under way, or the last one sent.
    Q_PROPERTY(int sendingRow READ sendingRow NOTIFY progressChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY stageChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY stageChanged)
    /// What an incomplete Google Authenticator export still lacks; empty for any other import.
    Q_PROPERTY(QString batchProgress READ batchProgress NOTIFY batchChanged)
    Q_PROPERTY(bool batchIncomplete READ batchIncomplete NOTIFY batchChanged)
    /// The rows of the summary: the accounts sent for and not added.
    Q_PROPERTY(QAbstractItemModel *notAdded READ notAdded CONSTANT)
    /// A sentence about the last export code scanned that added nothing (a repeated code, another export).
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    enum class Stage { Review, Adding, Summary };
    Q_ENUM(Stage)
    enum class State { Ready, Refused, Waiting, Sending, Added, Failed, NotSent };
    Q_ENUM(State)
    enum Role { ServiceRole = Qt::UserRole + 1, LoginRole, NoteRole, TickedRole, TickableRole, StateRole };

    /// @param host sends the add requests and reloads the vault; outlives the import
    /// @param vault the accounts already in the vault, to mark those the import would repeat
    AccountImport(AddDialogHost &host, QList<api::VaultAccount> vault, QObject *parent = nullptr);

    /// @brief The accounts of an export file.
    void setEntries(const ImportEntries &entries);
    /// @brief One code of a Google Authenticator export; false with `notice()` set when it added nothing.
    bool addMigrationPart(const MigrationPart &part);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Stage stage() const { return m_stage; }
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    QStringList categories() const;
    int tickedCount() const;
    QString addButtonText() const;
    QString foundText() const;
    QString progressText() const;
    int done() const { return m_done; }
    int total() const { return m_total; }
    bool stopping() const { return m_stopping; }
    bool canStop() const { return m_stage == Stage::Adding && !m_stopping && !m_checking; }
    int sendingRow() const { return m_sendingRow; }
    QString summaryText() const;
    bool canRetry() const;
    QString batchProgress() const { return m_batch.progress(); }
    bool batchIncomplete() const { return !m_batch.isEmpty() && !m_batch.isComplete(); }
    QString notice() const { return m_notice; }
    QAbstractItemModel *notAdded() const { return m_notAdded; }

    /// @brief Ticks or unticks a row; refused rows and rows already added stay as they are.
    Q_INVOKABLE void setTicked(int row, bool ticked);
    /// @brief "Add N accounts": adds the ticked accounts one at a time.
    Q_INVOKABLE void add();
    /// @brief Stops after the request under way; the accounts not yet sent are listed as not added.
    Q_INVOKABLE void stop();
    /// @brief From the summary: adds again the accounts that were not added.
    Q_INVOKABLE void retry();
    /// @brief The dialog has closed: a run under way sends nothing more and changes nothing.
    void close();

    QCoro::Task<void> run();
    QCoro::Task<void> retryRun();

Q_SIGNALS:
    void stageChanged();
    void categoryChanged();
    void ticksChanged();
    void progressChanged();
    void batchChanged();
    void noticeChanged();

private:
    struct Row
    {
        ImportEntry entry;
        bool inVault = false;
        bool repeated = false; ///< an earlier row holds the same account
        bool ticked = false;
        State state = State::Ready;
        QString failure;
    };

    void appendEntries(const ImportEntries &entries);
    QString noteFor(const Row &row) const;
    void setStage(Stage stage);
    void setNotice(const QString &notice);
    void rowChanged(int row);

    AddDialogHost &m_host;
    QSortFilterProxyModel *m_notAdded;
    QList<api::VaultAccount> m_vault;
    QList<Row> m_rows;
    MigrationBatch m_batch;
    Stage m_stage = Stage::Review;
    QString m_category = QStringLiteral("Work");
    QString m_notice;
    int m_done = 0;
    int m_total = 0;
    int m_sendingRow = -1;
    bool m_stopping = false;
    bool m_checking = false; ///< a retry reloads the vault before it sends anything
    bool m_shown = true;
};

} // namespace vault
