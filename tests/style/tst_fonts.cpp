// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/embeddedfonts.h"
#include "style/theme.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QResource>
#include <QTest>

// Checks what style::registerFonts leaves in the process: face data not yet paged in, a real face
// for each weight the interface asks for, the default application font, and the licence texts
// among the resources. Registration happens once in initTestCase and the tests share its result.
// Qt Test runs the slots in the order they are declared, so the test of resident pages has to stay
// ahead of those that resolve fonts.
class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { style::registerFonts(); }

    // Registered, and nothing drawn yet: none of the pages a face fills alone in the program is resident, as a
    // window system's record of the process's pages says (the first test, so no other has drawn in a face).
    void registeredFacesLeaveTheirPagesOut()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("the resident pages are read from Linux's /proc");
#endif
        QFile pagemap(QStringLiteral("/proc/self/pagemap"));
        // Unbuffered, so each read below asks the kernel for that one entry instead of taking it
        // from a block read earlier.
        QVERIFY(pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        constexpr quintptr page = 4096;
        for (const char *file :
             {":/fonts/DMSans-Regular.ttf", ":/fonts/DMSans-Bold.ttf", ":/fonts/Manrope-ExtraBold.ttf"}) {
            const QResource face(QString::fromLatin1(file));
            QVERIFY2(face.isValid(), file);
            const auto begin = reinterpret_cast<quintptr>(face.data());
            // The start rounds up and the end rounds down, because a page at either edge may also
            // hold neighbouring data that is already in memory. A face of 50000 bytes at address
            // 10000 gives first = 14095 / 4096 = 3 and end = 60000 / 4096 = 14, so pages 3 to 13
            // are looked at.
            const quintptr first = (begin + page - 1) / page;
            const quintptr end = (begin + quintptr(face.size())) / page;
            // At least nine whole pages, so that a count of zero below says something.
            QVERIFY(end > first + 8);
            int resident = 0;
            for (quintptr at = first; at < end; ++at) {
                // One 64-bit entry per page; its top bit says whether the page is in memory.
                quint64 entry = 0;
                // The file is indexed by virtual page number: page 3 has its eight bytes at offset
                // 24.
                QVERIFY(pagemap.seek(qint64(at * sizeof entry)));
                QCOMPARE(pagemap.read(reinterpret_cast<char *>(&entry), sizeof entry), qint64(sizeof entry));
                // The shift leaves the top bit alone, adding 1 for a page in memory and 0
                // otherwise.
                resident += int(entry >> 63);
            }
            QVERIFY2(resident == 0, qPrintable(QStringLiteral("%1: %2 of %3 pages resident")
                                                   .arg(QLatin1String(file))
                                                   .arg(resident)
                                                   .arg(end - first)));
        }
    }

    void eachWeightResolvesToItsOwnFace_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("styleName");

        QTest::addRow("DM Sans 400") << "DM Sans" << 400 << "Regular";
        QTest::addRow("DM Sans 500") << "DM Sans" << 500 << "Medium";
        QTest::addRow("DM Sans 600") << "DM Sans" << 600 << "SemiBold";
        QTest::addRow("DM Sans 700") << "DM Sans" << 700 << "Bold";
        QTest::addRow("Manrope 600") << "Manrope" << 600 << "SemiBold";
        QTest::addRow("Manrope 700") << "Manrope" << 700 << "Bold";
        QTest::addRow("Manrope 800") << "Manrope" << 800 << "ExtraBold";
    }

    void eachWeightResolvesToItsOwnFace()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, styleName);

        QFont font(family);
        font.setPixelSize(14);
        font.setWeight(static_cast<QFont::Weight>(weight));
        // QFontInfo describes the face that was matched, not the one requested, so a fallback to
        // another family or weight shows up here.
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.weight(), weight);
        QCOMPARE(info.styleName(), styleName);
    }

    // The scale asks for weights between the embedded ones; each must land on a real face of its own family
    // rather than a face Qt emboldens itself.
    void inBetweenWeightsLandOnARealFace_data()
    {
        QTest::addColumn<QFont>("font");

        // The rows carry the theme's own fonts, so a change to the type scale is tested without
        // editing this table.
        const style::TypeScale &type = style::Theme::instance()->type();
        QTest::addRow("button") << type.button;
        QTest::addRow("one-time code") << type.oneTimeCode;
        QTest::addRow("page title") << type.pageTitle;
    }

    void inBetweenWeightsLandOnARealFace()
    {
        QFETCH(QFont, font);

        const QFontInfo info(font);
        QCOMPARE(info.family(), font.family());
        QVERIFY2(QFontDatabase::styles(font.family()).contains(info.styleName()), qPrintable(info.styleName()));
        // The embedded weights are 100 apart, so the nearest is at most 50 away: a request for 550
        // may land on 500 or 600, but not on 700.
        QVERIFY(qAbs(info.weight() - font.weight()) <= 50);
    }

    void textFaceIsTheApplicationDefault()
    {
        const QFont font = QGuiApplication::font();
        // Family and weight are read from the matched face, while the pixel size is read from the
        // font as it was set.
        QCOMPARE(QFontInfo(font).family(), "DM Sans");
        QCOMPARE(font.pixelSize(), 14);
        QCOMPARE(QFontInfo(font).weight(), 400);
    }

    void licencesTravelWithTheFaces_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("copyright");

        QTest::addRow("DM Sans") << ":/fonts/OFL-DMSans.txt"
                                 << "The DM Sans Project Authors";
        QTest::addRow("Manrope") << ":/fonts/OFL-Manrope.txt"
                                 << "The Manrope Project Authors";
    }

    void licencesTravelWithTheFaces()
    {
        QFETCH(QString, file);
        QFETCH(QString, copyright);

        QFile licence(file);
        QVERIFY(licence.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(licence.readAll());
        QVERIFY(text.contains(copyright));
        // Matched literally, including case and single spaces, so a reflowed licence text would
        // fail.
        QVERIFY(text.contains("SIL OPEN FONT LICENSE Version 1.1"));
    }
};

// The macro creates the application object before the test object, so it exists by the time
// initTestCase registers the fonts.
QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
