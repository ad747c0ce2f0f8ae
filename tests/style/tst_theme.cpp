// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/startup.h"
#include "style/theme.h"

#include <QColor>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Reads style::Theme the way a view does, through QML bindings, and compares the results with a
// table of expected values and with the C++ object itself. One engine serves all the tests, and
// initTestCase gives it the interface module before bind() compiles anything that imports Orvane.
// The theme is a single shared instance, so a change made in one test would reach the next;
// cleanup() puts reduced motion back after each.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

class TestTheme : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    /// Builds a QML object whose `value` is bound to `expression`, the way a view reads the theme.
    std::unique_ptr<QObject> bind(const QString &expression)
    {
        // The component may go once the object is created, but the object's binding still needs
        // the engine, which outlives it as a member of the test.
        QQmlComponent component(&m_engine);
        // The expression is pasted in as a live binding, so `value` is evaluated again when a
        // property it reads signals a change. The test of reduced motion depends on that.
        component.setData(QStringLiteral("import QtQuick\nimport Orvane\nQtObject { property var value: %1 }")
                              .arg(expression)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        // Null goes back to the caller after the QML errors are logged, so each caller has to
        // check the result before reading from it.
        if (!object)
            qWarning("%s", qPrintable(component.errorString()));
        return object;
    }

private Q_SLOTS:
    void initTestCase() { host::addInterfaceModule(m_engine); }
    // Qt Test calls this after every test function and data row, also when a check failed halfway
    // and skipped the test's own reset.
    void cleanup() { style::Theme::instance()->setReducedMotion(false); }

    void viewsReadTheFixedValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");

        // QColor ignores the alpha bits of a QRgb and starts opaque, so transparency is passed
        // separately: 0x60 is 96 of 255.
        const auto colour = [](QRgb rgb, int alpha = 255) {
            QColor c(rgb);
            c.setAlpha(alpha);
            return QVariant(c);
        };
        QTest::addRow("sign-in background") << "Theme.signIn.background" << colour(0xfaf3ee);
        QTest::addRow("sign-in primary button") << "Theme.signIn.primaryButton" << colour(0x8f402c);
        QTest::addRow("sign-in primary hover") << "Theme.signIn.primaryButtonHover" << colour(0x614c43);
        QTest::addRow("sign-in field border") << "Theme.signIn.fieldBorder" << colour(0xd1c3bd);
        QTest::addRow("sign-in error text") << "Theme.signIn.errorText" << colour(0x963b24);
        QTest::addRow("dashboard text") << "Theme.dashboard.text" << colour(0x392a24);
        QTest::addRow("dashboard accent") << "Theme.dashboard.accent" << colour(0xa6543a);
        QTest::addRow("dashboard primary button") << "Theme.dashboard.primaryButton" << colour(0x9c462f);
        QTest::addRow("dialog backdrop") << "Theme.dashboard.dialogBackdrop" << colour(0x352620, 0x60);
        QTest::addRow("dock hover wash") << "Theme.dashboard.dockHoverWash" << colour(0xffffff, 0x16);
        QTest::addRow("brand shield") << "Theme.brand.shield" << colour(0x8f402c);
        QTest::addRow("brand check") << "Theme.brand.check" << colour(0xfaf3ee);
        QTest::addRow("wordmark dot") << "Theme.brand.wordmarkDot" << colour(0xb34527);
        QTest::addRow("loading screen text") << "Theme.loadingScreen.text" << colour(0x6b4f43);

        // The type given to QVariant matters as well as the number: the test converts the value it
        // read to this type and picks its comparison by it.
        QTest::addRow("button focus ring width") << "Theme.buttonFocusRing.width" << QVariant(3);
        QTest::addRow("button focus ring offset") << "Theme.buttonFocusRing.offset" << QVariant(3);
        QTest::addRow("button focus ring colour") << "Theme.buttonFocusRing.color" << colour(0xebc8b9);
        QTest::addRow("field focus ring width") << "Theme.fieldFocusRing.width" << QVariant(2);
        QTest::addRow("field focus ring offset") << "Theme.fieldFocusRing.offset" << QVariant(1);
        QTest::addRow("sign-in focus ring offset") << "Theme.signInFocusRing.offset" << QVariant(5);
        QTest::addRow("sign-in focus ring colour") << "Theme.signInFocusRing.color" << colour(0xad4326);

        QTest::addRow("text face") << "Theme.textFace" << QVariant(QStringLiteral("DM Sans"));
        QTest::addRow("display face") << "Theme.displayFace" << QVariant(QStringLiteral("Manrope"));
        QTest::addRow("base size") << "Theme.type.body.pixelSize" << QVariant(14);
        QTest::addRow("page title face") << "Theme.type.pageTitle.family" << QVariant(QStringLiteral("Manrope"));
        QTest::addRow("page title size") << "Theme.type.pageTitle.pixelSize" << QVariant(25);
        QTest::addRow("page title weight") << "Theme.type.pageTitle.weight" << QVariant(750);
        // Kept in 1/64 px steps, -0.8 is -51.2 steps and is stored as -51, or -0.796875. The
        // difference of about 0.003 is inside the tolerance of 1/64, about 0.016, but would fail
        // an exact comparison.
        QTest::addRow("page title spacing") << "Theme.type.pageTitle.letterSpacing" << QVariant(-0.8);
        QTest::addRow("code size") << "Theme.type.oneTimeCode.pixelSize" << QVariant(29);
        QTest::addRow("code spacing") << "Theme.type.oneTimeCode.letterSpacing" << QVariant(3.0);
        QTest::addRow("wordmark weight") << "Theme.type.wordmark.weight" << QVariant(800);
        QTest::addRow("button text weight") << "Theme.type.button.weight" << QVariant(550);

        QTest::addRow("button radius") << "Theme.shapes.buttonRadius" << QVariant(7);
        QTest::addRow("card radius") << "Theme.shapes.cardRadius" << QVariant(16);
        QTest::addRow("dialog width") << "Theme.shapes.dialogWidth" << QVariant(470);
        QTest::addRow("toast offset") << "Theme.shapes.toastBottomOffset" << QVariant(116);
        QTest::addRow("three columns from") << "Theme.bands.threeColumnsFrom" << QVariant(1250);
        QTest::addRow("compact up to") << "Theme.bands.compactUpTo" << QVariant(1150);
        QTest::addRow("sign-in equal columns up to") << "Theme.bands.signInEqualColumnsUpTo" << QVariant(1000);
        QTest::addRow("sign-in width") << "Theme.signInLayout.maxWidth" << QVariant(1180);
        // A double as well, so it is compared with the same tolerance as the letter spacings.
        QTest::addRow("story share") << "Theme.signInLayout.storyShare" << QVariant(1.1);
        QTest::addRow("loading mark") << "Theme.loadingScreen.markSize" << QVariant(34);
    }

    void viewsReadTheFixedValues()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);

        const auto object = bind(expression);
        QVERIFY(object);
        QVariant value = object->property("value");
        // Converts in place, so a whole number that QML hands over as an int can still be compared
        // with an expected double. A value with no such conversion fails here.
        QVERIFY2(value.convert(expected.metaType()), qPrintable(value.typeName()));
        // QFont keeps letter spacing in steps of 1/64 px.
        if (expected.metaType().id() == QMetaType::Double)
            QVERIFY2(qAbs(value.toDouble() - expected.toDouble()) <= 1.0 / 64, qPrintable(value.toString()));
        else
            QCOMPARE(value, expected);
    }

    void reducedMotionStopsEveryAnimation()
    {
        style::Theme *theme = style::Theme::instance();
        // Connected before the first change, so the counts below cover every switch made in this
        // test.
        QSignalSpy changes(theme, &style::Theme::motionChanged);
        const auto hover = bind(QStringLiteral("Theme.motion.buttonHoverDuration"));
        const auto reduced = bind(QStringLiteral("Theme.reducedMotion"));
        QVERIFY(hover && reduced);
        // The normal duration is checked first; without it, the zero further down could come from
        // a binding that never worked.
        QCOMPARE(hover->property("value").toInt(), 150);
        QCOMPARE(reduced->property("value").toBool(), false);

        theme->setReducedMotion(true);
        QCOMPARE(changes.count(), 1);
        // No event loop runs in between: the change signal has the binding evaluated again before
        // setReducedMotion returns.
        QCOMPARE(hover->property("value").toInt(), 0);
        QCOMPARE(reduced->property("value").toBool(), true);
        const style::Motion motion = theme->motion();
        const QMetaObject &meta = style::Motion::staticMetaObject;
        // Goes through the declared properties by reflection, so a duration added to Motion later
        // is checked without touching this test. Starting at propertyOffset leaves out inherited
        // ones.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            // Motion is a gadget, a plain value without QObject, so its properties are read
            // through a pointer to the copy taken above.
            QVERIFY2(property.readOnGadget(&motion).toInt() == 0, property.name());
        }

        // Setting the value it already has must not signal, or every bound view would be evaluated
        // again for nothing; the count stays at 1.
        theme->setReducedMotion(true);
        QCOMPARE(changes.count(), 1);

        theme->setReducedMotion(false);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(hover->property("value").toInt(), 150);
        // A default-constructed Motion holds the normal durations, so equality shows that all of
        // them came back, not just the one bound above.
        QCOMPARE(theme->motion(), style::Motion{});
    }
};

// The application object is created ahead of the test object, which matters here because the
// engine is a member and is constructed along with it.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
