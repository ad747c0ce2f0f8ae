// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/migrationbatch.h"

#include <QCoreApplication>
#include <QLocale>

namespace vault {

// Gathers the parts of one export and words the progress and refusals shown to the person. The
// first part accepted fixes the batch id and size, and later parts are compared with them. The
// list of accepted indexes is what the missing places and the progress sentence are worked out
// from. A refused part changes no state.
MigrationBatch::Outcome MigrationBatch::accept(const MigrationPart &part)
{
    // An empty batch has no id to compare with, so the first part passes whatever its id. This
    // test comes before the one for repeats, since an equal index from another export is not a
    // repeat.
    if (!isEmpty() && (part.batchId != m_batchId || part.batchSize != m_batchSize))
        return Outcome::OtherExport;
    if (m_received.contains(part.batchIndex))
        return Outcome::Repeated;
    m_batchId = part.batchId;
    m_batchSize = part.batchSize;
    m_received.append(part.batchIndex);
    m_entries.append(part.entries);
    return Outcome::Added;
}

QList<int> MigrationBatch::missing() const
{
    QList<int> places;
    // Indexes count from 0 and places from 1: with size 3 and only index 1 taken, the result is 1
    // and 3. Before any part the size is 0 and the list is empty, which is why isComplete() also
    // asks isEmpty().
    for (int index = 0; index < m_batchSize; ++index) {
        if (!m_received.contains(index))
            places.append(index + 1);
    }
    return places;
}

QString MigrationBatch::progress() const
{
    if (isEmpty() || m_batchSize == 1)
        return {};
    const QList<int> left = missing();
    if (left.isEmpty())
        return QCoreApplication::translate("MigrationBatch",
                                           "All %1 codes of the Google Authenticator export are read.")
            .arg(m_batchSize);
    QStringList places;
    for (const int place : left)
        places.append(QString::number(place));
    const QString list = QLocale(QLocale::English).createSeparatedList(places);
    const QString text =
        left.size() == 1
            ? QCoreApplication::translate(
                  "MigrationBatch", "Read %1 of %2 export codes. Still missing: code %3. Scan it to add its accounts.")
            : QCoreApplication::translate(
                  "MigrationBatch",
                  "Read %1 of %2 export codes. Still missing: codes %3. Scan them to add their accounts.");
    return text.arg(QString::number(m_received.size()), QString::number(m_batchSize), list);
}

QString MigrationBatch::refusal(Outcome outcome, int batchIndex)
{
    switch (outcome) {
    case Outcome::Repeated:
        return QCoreApplication::translate("MigrationBatch",
                                           "Code %1 of this export is already read; its accounts are listed once.")
            .arg(batchIndex + 1);
    case Outcome::OtherExport:
        return QCoreApplication::translate(
            "MigrationBatch", "This code belongs to another Google Authenticator export. Finish this one first, or "
                              "start again from the add dialog.");
    // An accepted part needs no sentence and gets the empty string below.
    case Outcome::Added:
        break;
    }
    return {};
}

} // namespace vault
