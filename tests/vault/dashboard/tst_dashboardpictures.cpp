// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard's pictures in a process of their own: which picture readers drawing them loads.

#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;

class TestDashboardPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Its icons and the service emblems are SVG drawings: the SVG reader draws every one of them, and no reader
    // of another picture format, nor any of their libraries, is loaded to ask whether the data is theirs.
    void onlyTheSvgReaderIsLoaded()
    {
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
        DashboardFixture dashboard;
        const qint64 later = minuteStart + 60'000;
        dashboard.answerAccounts(
            QJsonArray{accountJson("a", "GitHub", "123456", later), accountJson("b", "Example", "654321", later)});
        dashboard.open();
        const auto view = showDashboard(dashboard.state.get(), dashboard.accountsPage.get(), {1440, 960});
        QVERIFY(view);
        QTRY_COMPARE(UiDriver::itemsMadeFrom(view->contentItem(), QStringLiteral("AccountCard")).size(), 2);

        QList<QQuickItem *> pictures;
        const auto collect = [&](const auto &self, QQuickItem *item) -> void {
            if (item->inherits("QQuickImage") && item->isVisible())
                pictures.append(item);
            for (QQuickItem *child : item->childItems())
                self(self, child);
        };
        collect(collect, view->contentItem());
        QVERIFY2(pictures.size() > 10, qPrintable(QString::number(pictures.size())));
        // GitHub's emblem, beside the line icons.
        QVERIFY(std::any_of(pictures.begin(), pictures.end(), [](QQuickItem *picture) {
            return QString::fromLatin1(picture->parentItem()->parentItem()->metaObject()->className())
                .startsWith(u"ServiceLogo");
        }));
        for (QQuickItem *picture : pictures) {
            const QString source = picture->property("source").toUrl().toString().left(40);
            // Image.Ready, with a picture of the size asked for, drawn over its whole item or, as an icon in the
            // middle of its button is (Image.Pad), at its own size.
            QTRY_COMPARE(picture->property("status").toInt(), 1);
            const QSize asked = picture->property("sourceSize").toSize();
            QVERIFY2(!asked.isEmpty(), qPrintable(source));
            constexpr int pad = 6;
            const bool padded = picture->property("fillMode").toInt() == pad;
            QCOMPARE(picture->property("paintedWidth").toReal(), padded ? asked.width() : picture->width());
        }

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromLatin1(maps.readAll());
        static const QRegularExpression reader(QStringLiteral("/plugins/imageformats/(\\S+)"));
        QStringList readers;
        for (auto match = reader.globalMatch(mapped); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (!readers.contains(name))
                readers.append(name);
        }
        QCOMPARE(readers, QStringList{QStringLiteral("libqsvg.so")});
        for (const char *library : {"/libwebp", "/libtiff", "/libjpeg", "/libmng", "/liblcms2"})
            QVERIFY2(!mapped.contains(QLatin1String(library)), library);
    }
};

QTEST_MAIN(TestDashboardPictures)
#include "tst_dashboardpictures.moc"
