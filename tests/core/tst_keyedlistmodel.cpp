// SPDX-License-Identifier: GPL-3.0-or-later
// A keyed list tells its views only what changed: rows that stay keep their delegates.

#include "core/keyedlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using core::KeyedListModel;

namespace {

using Rows = QList<KeyedListModel::Row>;

// Checks which signals a keyed list model sends when its rows are replaced as a whole. The helpers
// build rows from a key, a label and a count, and read the keys back in shown order. Each test
// fills a model, attaches signal spies and then calls setRows again, comparing the signals with
// the difference between the old and the new rows. An item model tester watches throughout for
// broken model rules.
KeyedListModel::Row row(const QString &key, const QString &label, int count = 0)
{
    return {key, {label, count}};
}

// The order is kept, since the tests judge position as well as presence.
QStringList keysOf(const KeyedListModel &model)
{
    QStringList keys;
    for (const KeyedListModel::Row &shown : model.rows())
        keys.append(shown.key);
    return keys;
}

} // namespace

class TestKeyedListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyWhatChangedIsReported()
    {
        KeyedListModel model({"label", "count"});
        // In this mode a broken model rule fails the running test. It is attached before the first
        // rows so that filling the model is watched too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows({row("a", "A"), row("b", "B"), row("c", "C")});

        // The spies start after the first fill, so its signals are not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        // Equal rows must send nothing at all.
        model.setRows({row("a", "A"), row("b", "B"), row("c", "C")});
        QCOMPARE(resets.size() + inserts.size() + removals.size() + changes.size(), 0);

        model.setRows({row("a", "A"), row("b", "B", 2), row("c", "C")});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].value<QModelIndex>().row(), 1);
        // The third argument of dataChanged lists the changed roles. Only the count went from 0 to
        // 2, so the label must not be named.
        QCOMPARE(changes[0][2].value<QList<int>>(), QList<int>{model.roleNames().key("count")});
        QCOMPARE(model.data(model.index(1), model.roleNames().key("count")).toInt(), 2);

        // One row leaves, two arrive around the ones that stay: no reset.
        model.setRows({row("z", "Z"), row("a", "A"), row("c", "C"), row("d", "D")});
        QCOMPARE(keysOf(model), (QStringList{"z", "a", "c", "d"}));
        // The counts add up over the test. Here b goes in one removal, while z and d arrive at
        // opposite ends and need two insertions.
        QCOMPARE(removals.size(), 1);
        QCOMPARE(inserts.size(), 2);
        QCOMPARE(resets.size(), 0);
    }

    void aNewOrderResets()
    {
        KeyedListModel model({"label", "count"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows({row("a", "A"), row("b", "B"), row("c", "C")});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        // The keys are the same but c now comes first, which is answered with a single reset.
        model.setRows({row("c", "C"), row("a", "A"), row("b", "B")});
        QCOMPARE(resets.size(), 1);
        QCOMPARE(keysOf(model), (QStringList{"c", "a", "b"}));

        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestKeyedListModel)
#include "tst_keyedlistmodel.moc"
