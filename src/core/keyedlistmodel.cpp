// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/keyedlistmodel.h"

#include <QSet>

namespace core {

// Brings the rows shown in line with a new list through row-wise model signals, or a reset where
// the order changed. setRows() first removes rows whose keys are gone, then asks keepsOrderOf()
// about the rest, and only then walks both lists to update or insert. Each step relies on the one
// before it. Roles are numbered from Qt::UserRole + 1 in the order of m_roles, and data(),
// roleNames() and updateRow() must agree on that.
KeyedListModel::KeyedListModel(QByteArrayList roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

void KeyedListModel::setRows(QList<Row> rows)
{
    removeRowsNotIn(rows);
    if (!keepsOrderOf(rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // What remains is in the new order: walk both lists, inserting each new row where it stands.
    for (int row = 0; row < rows.size(); ++row) {
        // Shown a, c against new a, b, c: a is updated, b inserted at 1, and c, now at 2, updated.
        if (row < m_rows.size() && m_rows[row].key == rows[row].key) {
            updateRow(row, std::move(rows[row]));
            continue;
        }
        beginInsertRows({}, row, row);
        m_rows.insert(row, std::move(rows[row]));
        endInsertRows();
    }
}

void KeyedListModel::removeRowsNotIn(const QList<Row> &rows)
{
    QSet<QString> keys;
    for (const Row &row : rows)
        keys.insert(row.key);
    // Goes from the end, so that a removal does not shift the rows still to be checked.
    for (int row = static_cast<int>(m_rows.size()) - 1; row >= 0; --row) {
        if (keys.contains(m_rows[row].key))
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
}

bool KeyedListModel::keepsOrderOf(const QList<Row> &rows) const
{
    // Every row shown is among `rows` by now; they must come in the same order there.
    qsizetype next = 0;
    for (const Row &shown : m_rows) {
        while (next < rows.size() && rows[next].key != shown.key)
            ++next;
        if (next == rows.size())
            return false;
        // A match is used up, so a key shown twice but given once counts as a changed order.
        ++next;
    }
    return true;
}

void KeyedListModel::updateRow(int row, Row after)
{
    QList<int> changed;
    for (int role = 0; role < m_roles.size(); ++role) {
        if (m_rows[row].values.value(role) != after.values.value(role))
            changed.append(Qt::UserRole + 1 + role);
    }
    if (changed.isEmpty())
        return;
    m_rows[row] = std::move(after);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, changed);
}

int KeyedListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KeyedListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // A role outside the range gives an invalid QVariant: Qt::DisplayRole becomes index -257,
    // which value() answers with a default.
    return m_rows[index.row()].values.value(role - Qt::UserRole - 1);
}

QHash<int, QByteArray> KeyedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int role = 0; role < m_roles.size(); ++role)
        names.insert(Qt::UserRole + 1 + role, m_roles[role]);
    return names;
}

} // namespace core
