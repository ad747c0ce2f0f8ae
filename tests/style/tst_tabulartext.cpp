// SPDX-License-Identifier: GPL-3.0-or-later
// Codes and countdowns in tabular figures: every digit in a cell as wide as the widest, the cells kept while the
// digits change.

#include "host/startup.h"
#include "style/embeddedfonts.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

/// The text items under `line`, in the order of the item tree: one per character.
QList<QQuickItem *> cellsOf(QQuickItem *line)
{
    QList<QQuickItem *> cells;
    for (QQuickItem *child : line->childItems()) {
        if (child->inherits("QQuickText"))
            cells.append(child);
        else
            cells.append(cellsOf(child));
    }
    return cells;
}

} // namespace

class TestTabularText : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

private Q_SLOTS:
    void initTestCase()
    {
        style::registerFonts();
        host::addInterfaceModule(m_engine);
    }

    void digitsChangeInTheirCells_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addRow("narrowest to widest digits") << "111 111"
                                                    << "808 080";
        QTest::addRow("a new code") << "123 456"
                                    << "987 650";
        QTest::addRow("countdown") << "29s"
                                   << "28s";
    }
    void digitsChangeInTheirCells()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Orvane\n"
                          "TabularText { font.family: Theme.displayFace; font.pixelSize: 24; characterSpacing: 2 }",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        auto *line = qobject_cast<QQuickItem *>(object.get());
        QVERIFY2(line, qPrintable(component.errorString()));

        line->setProperty("text", before);
        const QList<QQuickItem *> cells = cellsOf(line);
        QCOMPARE(cells.size(), before.size());
        QList<qreal> widths;
        for (QQuickItem *cell : cells)
            widths.append(cell->width());
        const QList<QPointer<QQuickItem>> kept(cells.begin(), cells.end());

        line->setProperty("text", after);
        const QList<QQuickItem *> changed = cellsOf(line);
        QCOMPARE(changed.size(), after.size());
        for (qsizetype at = 0; at < after.size(); ++at) {
            QCOMPARE(changed[at]->property("text").toString(), after.mid(at, 1));
            // A digit takes the same room whichever it is, so nothing after it moves.
            if (after[at].isDigit() && before[at].isDigit())
                QCOMPARE(changed[at]->width(), widths[at]);
            // Ticking every second on every card, the cells are reused rather than made again.
            QCOMPARE(changed[at], kept[at].data());
        }
    }

    // The window crossing a width band changes the code's size on cards that already exist: their cells take the
    // new size's widths, as a card made at that size has them.
    void cellsFollowTheFontSize()
    {
        const auto widthsAt = [this](int pixelSize, std::optional<int> resizedTo) {
            QQmlComponent component(&m_engine);
            component.setData(QStringLiteral("import QtQuick\nimport Orvane\n"
                                             "TabularText { font.family: Theme.displayFace; font.pixelSize: %1;"
                                             " text: \"482 913\" }")
                                  .arg(pixelSize)
                                  .toUtf8(),
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            auto *line = qobject_cast<QQuickItem *>(object.get());
            QList<qreal> widths;
            if (!line)
                return widths;
            if (resizedTo) {
                QFont font = line->property("font").value<QFont>();
                font.setPixelSize(*resizedTo);
                line->setProperty("font", font);
            }
            for (QQuickItem *cell : cellsOf(line))
                widths.append(cell->width());
            return widths;
        };
        const QList<qreal> madeSmall = widthsAt(25, std::nullopt);
        QCOMPARE(madeSmall.size(), 7);
        QCOMPARE(widthsAt(29, 25), madeSmall);
    }
};

QTEST_MAIN(TestTabularText)
#include "tst_tabulartext.moc"
