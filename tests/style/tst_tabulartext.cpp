// SPDX-License-Identifier: GPL-3.0-or-later
// Codes and countdowns in tabular figures: every digit in a cell as wide as the widest, the line's width kept
// while the digits change, each digit drawn in the middle of its cell.

#include "embeddedfonts.h"
#include "startup.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

class TestTabularText : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    std::unique_ptr<QQuickItem> make(const QString &properties)
    {
        QQmlComponent component(&m_engine);
        component.setData(
            ("import QtQuick\nimport Orvane\nTabularText { font.family: Theme.displayFace; " + properties + " }")
                .toUtf8(),
            QUrl());
        std::unique_ptr<QQuickItem> line(qobject_cast<QQuickItem *>(component.create()));
        if (!line)
            qWarning("%s", qPrintable(component.errorString()));
        return line;
    }

    /// Where the ink of a one-character line lies, drawn black on white: its leftmost and rightmost columns.
    static std::pair<int, int> inkColumns(const QImage &frame, const QRect &area)
    {
        int left = area.right() + 1;
        int right = area.left() - 1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(frame.pixel(x, y)) < 160) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return {left, right};
    }

private Q_SLOTS:
    void initTestCase()
    {
        style::registerFonts();
        host::addInterfaceModule(m_engine);
    }

    void digitsKeepTheLineWidth_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addRow("narrowest to widest digits") << "111 111"
                                                    << "808 080";
        QTest::addRow("a new code") << "123 456"
                                    << "987 650";
        QTest::addRow("countdown") << "29s"
                                   << "11s";
    }
    void digitsKeepTheLineWidth()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const auto line = make(QStringLiteral("font.pixelSize: 24; characterSpacing: 2"));
        QVERIFY(line);

        line->setProperty("text", before);
        const qreal width = line->implicitWidth();
        QVERIFY(width > 0);
        QVERIFY(line->implicitHeight() >= 24);
        line->setProperty("text", after);
        // A digit takes the same room whichever it is, so nothing beside the line moves.
        QCOMPARE(line->implicitWidth(), width);
        // A character more takes a cell more.
        line->setProperty("text", after + QLatin1Char('0'));
        QVERIFY(line->implicitWidth() > width);
    }

    // The window crossing a width band changes the code's size on cards that already exist: the line takes the
    // new size's width, as a line made at that size has it.
    void widthFollowsTheFontSize()
    {
        const auto widthAt = [this](int pixelSize, std::optional<int> resizedTo) {
            const auto line = make(QStringLiteral("font.pixelSize: %1; text: \"482 913\"").arg(pixelSize));
            if (!line)
                return qreal(-1);
            if (resizedTo) {
                QFont font = line->property("font").value<QFont>();
                font.setPixelSize(*resizedTo);
                line->setProperty("font", font);
            }
            return line->implicitWidth();
        };
        QVERIFY(widthAt(25, std::nullopt) > 0);
        QCOMPARE(widthAt(29, 25), widthAt(25, std::nullopt));
        QVERIFY(widthAt(29, std::nullopt) > widthAt(25, std::nullopt));
    }

    // The narrowest digit and the widest are both centred in the same cell.
    void digitsAreDrawnInTheMiddleOfTheirCells()
    {
        const auto line = make(QStringLiteral("font.pixelSize: 40; color: \"black\"; text: \"1\""));
        QVERIFY(line);
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(200, 100);
        line->setParentItem(window.contentItem());
        line->setPosition(QPointF(20, 20));
        line->setSize(QSizeF(line->implicitWidth(), line->implicitHeight()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect cell(20, 20, qRound(line->width()), qRound(line->height()));
        const qreal middle = cell.left() + line->width() / 2;

        for (const char *digit : {"1", "8", "4"}) {
            line->setProperty("text", QString::fromLatin1(digit));
            QCOMPARE(line->implicitWidth(), cell.width());
            QTRY_VERIFY(inkColumns(window.grabWindow(), cell).first <= cell.right());
            const auto [left, right] = inkColumns(window.grabWindow(), cell);
            QVERIFY2(std::abs((left + right + 1) / 2.0 - middle) <= 2.5,
                     qPrintable(
                         QStringLiteral("%1: ink %2..%3, cell middle %4").arg(digit).arg(left).arg(right).arg(middle)));
        }
    }

    void aScreenReaderReadsTheWholeText()
    {
        const auto line = make(QStringLiteral("font.pixelSize: 24; text: \"123 456\""));
        QVERIFY(line);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), "123 456");
    }
};

QTEST_MAIN(TestTabularText)
#include "tst_tabulartext.moc"
