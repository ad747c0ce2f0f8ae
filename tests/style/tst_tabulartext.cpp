// SPDX-License-Identifier: GPL-3.0-or-later
// Codes and countdowns in tabular figures: every digit in a cell as wide as the widest, the line's width kept
// while the digits change, drawn as a text item per character would draw it, with what is picked out behind it.

#include "host/startup.h"
#include "style/embeddedfonts.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

// The line, and below it what it stands for: a text item per character, each digit centred in the widest
// digit's width, anything else in its own advance, the cells picked out filled behind.
constexpr auto lineBesideCells = R"(
import QtQuick
import Orvane

Rectangle {
    property alias line: line

    width: 400
    height: 140
    color: "white"

    TabularText {
        id: line

        x: 10
        y: 10
        font.family: Theme.displayFace
        font.pixelSize: 28
        font.weight: Font.DemiBold
        characterSpacing: 3
        color: "#3a2f2a"
    }
    FontMetrics {
        id: metrics
        font: line.font
    }
    Row {
        x: 10
        y: 70

        Repeater {
            model: line.text.length

            Text {
                required property int index
                readonly property bool digit: text >= "0" && text <= "9"

                width: (digit ? Math.ceil(Math.max(...[..."0123456789"].map(d => metrics.advanceWidth(d))))
                              : metrics.advanceWidth(text)) + line.characterSpacing
                horizontalAlignment: digit ? Text.AlignHCenter : Text.AlignLeft
                text: line.text.charAt(index)
                font: line.font
                color: line.color

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    visible: index >= line.selectionStart && index < line.selectionEnd
                    color: line.selectionColor
                }
            }
        }
    }
}
)";

} // namespace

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

private Q_SLOTS:
    void initTestCase()
    {
        // Drawn by the scene graph that paints glyphs as the raster engine does, as on a machine without a GPU:
        // there a text item's glyphs and the line's are the same pixels. On a GPU a text item draws distance
        // fields instead, which only look alike.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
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
        const auto sizeAt = [this](int pixelSize, std::optional<int> resizedTo) {
            const auto line = make(QStringLiteral("font.pixelSize: %1; text: \"482 913\"").arg(pixelSize));
            if (!line)
                return QSizeF();
            if (resizedTo) {
                QFont font = line->property("font").value<QFont>();
                font.setPixelSize(*resizedTo);
                line->setProperty("font", font);
            }
            return QSizeF(line->implicitWidth(), line->implicitHeight());
        };
        const QSizeF madeSmall = sizeAt(25, std::nullopt);
        QVERIFY(!madeSmall.isEmpty());
        QCOMPARE(sizeAt(29, 25), madeSmall);
        QVERIFY(sizeAt(29, std::nullopt).width() > madeSmall.width());
    }

    void drawnAsATextItemPerCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<int>("pixelSize");
        QTest::addRow("a code") << "482 913" << 0 << 0 << 28;
        QTest::addRow("a code, partly picked out") << "482 913" << 2 << 5 << 28;
        QTest::addRow("no live code") << "— — —" << 0 << 5 << 28;
        QTest::addRow("hidden codes") << "••• •••" << 0 << 0 << 28;
        QTest::addRow("countdown") << "9s" << 0 << 0 << 28;
        // The lines of one font share what is laid out: one of another size, after all those above, draws its own.
        QTest::addRow("a code, smaller") << "482 913" << 0 << 0 << 17;
        QTest::addRow("countdown, smaller") << "9s" << 0 << 0 << 11;
    }
    void drawnAsATextItemPerCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(int, pixelSize);
        QQmlComponent component(&m_engine);
        component.setData(lineBesideCells, QUrl());
        std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(scene, qPrintable(component.errorString()));
        auto *line = scene->property("line").value<QQuickItem *>();
        QFont font = line->property("font").value<QFont>();
        font.setPixelSize(pixelSize);
        line->setProperty("font", font);
        line->setProperty("text", text);
        line->setProperty("selectionColor", QColor(0xf0d9cf));
        QMetaObject::invokeMethod(line, "select", Q_ARG(int, selectionStart), Q_ARG(int, selectionEnd));
        QCOMPARE(line->property("selectedText").toString(), text.mid(selectionStart, selectionEnd - selectionStart));

        QQuickWindow window;
        window.resize(scene->width(), scene->height());
        scene->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage frame = window.grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect drawn(10, 10, qCeil(line->width()) + 4, qCeil(line->height()) + 2);
        QCOMPARE(frame.copy(drawn), frame.copy(drawn.translated(0, 60)));
        // Not two blanks alike.
        QVERIFY(frame.copy(drawn) != frame.copy(drawn.translated(drawn.width(), 0)));
    }

    // Picked out of one code, characters mean nothing in the next; the pointer and the keyboard pick them as in
    // any text, and the copy is asked for, not made.
    void selection()
    {
        const auto line = make(QStringLiteral("font.pixelSize: 24; selectable: true; text: \"123 456\""));
        QVERIFY(line);
        QSignalSpy copies(line.get(), SIGNAL(copyRequested(QString)));
        QQuickWindow window;
        window.resize(300, 80);
        line->setParentItem(window.contentItem());
        line->setSize(QSizeF(line->implicitWidth(), line->implicitHeight()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto at = [&line](qreal fraction) {
            return QPointF(line->width() * fraction, line->height() / 2).toPoint();
        };

        QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, at(0.5));
        QCOMPARE(line->property("selectedText").toString(), "123 456");
        QVERIFY(line->hasActiveFocus());
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().first().toString(), "123 456");

        // Dragged backwards from past the last digit's middle to short of the fifth's.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at(0.99));
        QTest::mouseMove(&window, at(0.7));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at(0.7));
        QCOMPARE(line->property("selectedText").toString(), "56");

        line->setProperty("text", "987 654");
        QCOMPARE(line->property("selectedText").toString(), "");
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 1);

        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(line->property("selectedText").toString(), "987 654");
        line->setFocus(false);
        QCOMPARE(line->property("selectedText").toString(), "");
    }

    void aScreenReaderReadsTheWholeText()
    {
        const auto line = make(QStringLiteral("font.pixelSize: 24; text: \"123 456\""));
        QVERIFY(line);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), "123 456");
    }
};

QTEST_MAIN(TestTabularText)
#include "tst_tabulartext.moc"
