// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantList>

namespace core {

/// @brief A list of rows for a view, each named by a key (an account's id, a person's address), whose roles are
/// fixed when it is made.
///
/// `setRows` changes only what differs from the rows shown: a row whose key stays keeps its delegate and reports
/// only the roles whose value changed, rows that left are removed and new ones inserted where they stand. Only a
/// change of order among the rows that stay resets the list. So a reload that changes nothing makes no delegate
/// again and redraws nothing.
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Row
    {
        QString key;
        QVariantList values; ///< one per role, in the order of the role names
    };

    /// @param roles the names the views read, in the order of each row's values
    explicit KeyedListModel(QByteArrayList roles, QObject *parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool keepsOrderOf(const QList<Row> &rows) const;
    void removeRowsNotIn(const QList<Row> &rows);
    void updateRow(int row, Row after);

    QByteArrayList m_roles;
    QList<Row> m_rows;
};

} // namespace core
