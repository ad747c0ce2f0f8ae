// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/add/migrationpart.h"

#include <QList>
#include <QString>

namespace vault {

/// @brief Gathers the QR codes of one Google Authenticator export as they are scanned, in any order: each part
/// counts once, and what is still missing can be said.
class MigrationBatch
{
public:
    enum class Outcome { Added, Repeated, OtherExport };

    /// @brief Takes a part: its accounts join `entries()` unless that part was taken before or belongs to another
    /// export than the first part taken.
    [[nodiscard]] Outcome accept(const MigrationPart &part);

    bool isEmpty() const { return m_received.isEmpty(); }
    bool isComplete() const { return !isEmpty() && missing().isEmpty(); }
    /// @brief The places of the parts not yet taken, counted from 1.
    QList<int> missing() const;
    /// @brief The accounts of the parts taken, in the order the parts came.
    const ImportEntries &entries() const { return m_entries; }
    /// @brief How far the export has come, for the person: which codes are read and which are still to scan.
    QString progress() const;
    /// @brief The sentence for a part that was not taken.
    static QString refusal(Outcome outcome, int batchIndex);

private:
    int m_batchId = 0;
    int m_batchSize = 0;
    QList<int> m_received;
    ImportEntries m_entries;
};

} // namespace vault
