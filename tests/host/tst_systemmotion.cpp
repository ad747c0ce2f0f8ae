// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's motion setting through a stand-in desktop portal on a private session bus: what each desktop's
// setting means, which one decides, a change while the client runs, no portal at all, and the variable that
// overrides the desktop.

#include "host/portalmotion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

using host::PortalMotion;

using Settings = QHash<QString, QVariant>;

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

/// @brief A desktop portal that knows the given settings ("group key" → value), on a bus connection of its own.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The portal has a named connection of its own, apart from the shared session bus connection.
    // The object is registered before the service name, so whoever finds the name can already call
    // Read.
    explicit FakePortal(Settings settings)
        : m_settings(std::move(settings)),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")))
    {
        m_bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        m_bus.registerService(portalService);
    }
    // Gives up the name before the object, the reverse of the constructor. Dropping "fake-portal"
    // from Qt's list lets the next test's portal open a new connection under the same name; the
    // old one closes once m_bus, which still refers to it, is destroyed.
    ~FakePortal() override
    {
        m_bus.unregisterService(portalService);
        m_bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    // Only announces a change: m_settings keeps its old value, so a later Read would still give
    // the one from the constructor. The value is wrapped in a QDBusVariant so that it travels as a
    // D-Bus variant and not as a bare boolean or number.
    void change(const QString &group, const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

public Q_SLOTS:
    // As the portal's first version does: the value inside a second variant.
    QDBusVariant Read(const QString &group, const QString &key, const QDBusMessage &message)
    {
        // The lookup key is group and key joined by one space, the form in which the constants
        // below are written.
        const auto found = m_settings.constFind(group + u' ' + key);
        if (found == m_settings.constEnd()) {
            // Marking the reply as delayed keeps Qt from sending the returned value as an answer.
            // The error sent by hand is then the only reply, and the empty return value goes
            // nowhere.
            message.setDelayedReply(true);
            m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                QStringLiteral("Requested setting not found")));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }

private:
    Settings m_settings;
    QDBusConnection m_bus;
};

const QString gnome = QStringLiteral("org.gnome.desktop.interface enable-animations");
const QString kde = QStringLiteral("org.kde.kdeglobals.KDE AnimationDurationFactor");
const QString portal = QStringLiteral("org.freedesktop.appearance reduced-motion");

/// @brief What a reader makes of the portal once it has answered every question.
std::optional<bool> settled(PortalMotion &motion)
{
    // A timeout only warns; the caller's comparison then judges whatever the reader holds so far.
    if (!QTest::qWaitFor([&] { return motion.answered(); }))
        qWarning("the portal left a question unanswered");
    return motion.reduced();
}

} // namespace

// Each test puts a FakePortal on the session bus, or none, builds a PortalMotion and waits through
// settled() until its questions are answered. The portal has to be there before the reader, whose
// first questions would otherwise find nobody. Later changes arrive as bus signals and are awaited
// with a signal spy.
class TestSystemMotion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus"); }

    void eachDesktopsSetting_data()
    {
        // The values have each setting's own type: a boolean for GNOME, a double for KDE and an
        // unsigned number for the portal's preference. An empty optional means no preference was
        // found, which is not the same as false.
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<std::optional<bool>>("reduced");
        QTest::addRow("GNOME, animations off") << Settings{{gnome, false}} << std::optional(true);
        QTest::addRow("GNOME, animations on") << Settings{{gnome, true}} << std::optional(false);
        QTest::addRow("KDE, instant animations") << Settings{{kde, 0.0}} << std::optional(true);
        QTest::addRow("KDE, slower animations") << Settings{{kde, 2.5}} << std::optional(false);
        // The two settings disagree: 1 asks for reduced motion while GNOME has animations on.
        // Expecting true shows that the portal's own preference wins.
        QTest::addRow("the portal's own preference first")
            << Settings{{portal, 1u}, {gnome, true}} << std::optional(true);
        QTest::addRow("a portal without any") << Settings{} << std::optional<bool>();
    }

    void eachDesktopsSetting()
    {
        QFETCH(Settings, settings);
        QFETCH(std::optional<bool>, reduced);
        FakePortal desktop(settings);
        PortalMotion motion;
        QCOMPARE(settled(motion), reduced);
    }

    // With no portal on the bus the calls fail, and failed calls must count as answered too, or
    // settled() would wait until its timeout.
    void noPortalMeansNoPreference()
    {
        PortalMotion motion;
        QCOMPARE(settled(motion), std::optional<bool>());
    }

    void aChangeIsFollowed()
    {
        FakePortal desktop({{gnome, true}});
        PortalMotion motion;
        QCOMPARE(settled(motion), std::optional(false));
        QSignalSpy changed(&motion, &PortalMotion::reducedChanged);
        desktop.change("org.gnome.desktop.interface", "enable-animations", false);
        QVERIFY(changed.wait());
        QCOMPARE(changed.takeFirst().at(0).toBool(), true);
        // A change to an unrelated key of the same group goes first: were it taken for the motion
        // setting, its signal would be heard ahead of the one expected below.
        desktop.change("org.gnome.desktop.interface", "cursor-size", 48);
        desktop.change("org.gnome.desktop.interface", "enable-animations", true);
        QVERIFY(changed.wait());
        QCOMPARE(changed.takeFirst().at(0).toBool(), false);
    }

    void theVariableOverridesTheDesktop_data()
    {
        QTest::addColumn<QByteArray>("variable");
        // Lists what the callback receives, in order. With the variable unset, animations off
        // gives true and switching them on gives false; with "1" or "0" the one value is applied
        // and the desktop's change adds nothing.
        QTest::addColumn<QList<bool>>("applied");
        QTest::addRow("unset: the desktop, then its change") << QByteArray() << QList<bool>{true, false};
        QTest::addRow("1") << QByteArray("1") << QList<bool>{true};
        QTest::addRow("0") << QByteArray("0") << QList<bool>{false};
    }

    void theVariableOverridesTheDesktop()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QList<bool>, applied);
        // A null QByteArray is told apart from an empty one here, so the first row removes the
        // variable and does not set it to nothing.
        if (variable.isNull())
            qunsetenv("ORVANE_REDUCED_MOTION");
        else
            qputenv("ORVANE_REDUCED_MOTION", variable);
        FakePortal desktop({{gnome, false}});
        PortalMotion motion;
        // The result is not needed, only the wait: the desktop's answer is in before following
        // starts, so the first value seen is the desktop's and not a guess.
        settled(motion);
        QList<bool> seen;
        host::followMotionPreference(motion, [&](bool reduced) { seen.append(reduced); });
        // The reader hears of the change whatever the variable says; only then can "not applied" be told.
        QSignalSpy heard(&motion, &PortalMotion::reducedChanged);
        desktop.change("org.gnome.desktop.interface", "enable-animations", true);
        QVERIFY(heard.wait());
        QCOMPARE(seen, applied);
        qunsetenv("ORVANE_REDUCED_MOTION");
    }
};

QTEST_GUILESS_MAIN(TestSystemMotion)
#include "tst_systemmotion.moc"
