// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/desktophost.h"
#include "host/externallinks.h"
#include "recordingopener.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {
const QString site = QStringLiteral("orvane.example");
}

// Covers the rule for external links from the bottom up: first the check on its own, then the
// built-in links, which must pass that check, then DesktopHost, which applies it before opening. A
// recording opener takes the place of the browser, so a test can tell from its list what would
// have been opened.
class TestExternalLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allowedLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::addRow("privacy page") << "https://orvane.example/privacy" << true;
        QTest::addRow("with query and fragment") << "https://orvane.example/terms?x=1#top" << true;
        // Host names do not depend on case, so capitals make no difference.
        QTest::addRow("host in capitals") << "https://ORVANE.Example/support" << true;
        // The port is not part of the rule; scheme and host are.
        QTest::addRow("other port") << "https://orvane.example:8443/privacy" << true;
        QTest::addRow("http scheme") << "http://orvane.example/privacy" << false;
        QTest::addRow("subdomain") << "https://www.orvane.example/privacy" << false;
        QTest::addRow("other host") << "https://example.com/privacy" << false;
        QTest::addRow("host as prefix of another") << "https://orvane.example.evil.test/" << false;
        QTest::addRow("user name") << "https://user@orvane.example/privacy" << false;
        // The user name is empty here and only a password is given, so a check of the user name
        // alone would miss it.
        QTest::addRow("password") << "https://:secret@orvane.example/privacy" << false;
        QTest::addRow("backslash ends the host") << "https://orvane.example\\@evil.test/" << true;
        QTest::addRow("relative address") << "/privacy" << false;
        // Without a scheme the whole text is a relative path, and there is no host to compare.
        QTest::addRow("not a URL") << "orvane.example/privacy" << false;
        QTest::addRow("empty") << "" << false;
    }
    void allowedLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(host::isAllowedExternalLink(url, site), allowed);
    }

    void legalLinksInOrder()
    {
        const auto links = host::legalLinks(site);
        QCOMPARE(links.size(), 3);
        QCOMPARE(links[0].label, "Privacy policy");
        QCOMPARE(links[0].url, "https://orvane.example/privacy");
        QCOMPARE(links[1].label, "Terms of use");
        QCOMPARE(links[1].url, "https://orvane.example/terms");
        QCOMPARE(links[2].label, "Help & support");
        QCOMPARE(links[2].url, "https://orvane.example/support");
        // Ties the two functions together: a built-in link that the check refuses could be shown
        // but not opened.
        for (const auto &link : links)
            QVERIFY(host::isAllowedExternalLink(link.url, site));
    }

    // The notes that name the privacy policy and the terms of use ask for them by name, whatever their labels say.
    void notesFindTheirPagesByName()
    {
        QList<QUrl> opened;
        // The opener writes to the list through a pointer, so the list is declared before the host
        // and outlives it.
        host::DesktopHost desktop(site, std::make_unique<testsupport::RecordingOpener>(&opened));
        QCOMPARE(desktop.privacyPolicy().value("label").toString(), "Privacy policy");
        QCOMPARE(desktop.privacyPolicy().value("url").toString(), "https://orvane.example/privacy");
        QCOMPARE(desktop.termsOfUse().value("label").toString(), "Terms of use");
        QCOMPARE(desktop.termsOfUse().value("url").toString(), "https://orvane.example/terms");
    }

    void refusedLinkOpensNothing()
    {
        QList<QUrl> opened;
        host::DesktopHost desktop(site, std::make_unique<testsupport::RecordingOpener>(&opened));
        const auto result = desktop.openExternalLink(QStringLiteral("http://orvane.example/privacy"));
        QVERIFY(!result);
        QCOMPARE(result.error().message, "This link cannot be opened.");
        // Nothing is returned to look at here, so the empty list is what shows that both calls
        // were stopped before the opener.
        desktop.activateExternalLink(QStringLiteral("https://evil.test/"));
        QVERIFY(opened.isEmpty());
    }

    void acceptedLinkOpensTheCheckedAddress()
    {
        QList<QUrl> opened;
        host::DesktopHost desktop(site, std::make_unique<testsupport::RecordingOpener>(&opened));
        QVERIFY(desktop.openExternalLink(QStringLiteral("https://ORVANE.example/terms?a=1#b")));
        // QUrl keeps hosts in lower case, so ORVANE.example equals orvane.example here, while the
        // path, the query and the fragment must arrive unchanged.
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://orvane.example/terms?a=1#b"))});
    }

    void copyTextWritesTheClipboard()
    {
        // Copying opens no address, so the opener gets no list to write to.
        host::DesktopHost desktop(site, std::make_unique<testsupport::RecordingOpener>(nullptr));
        QVERIFY(desktop.copyText(QStringLiteral("492 039")));
        QCOMPARE(QGuiApplication::clipboard()->text(), "492 039");
    }
};

// The clipboard belongs to the GUI application object, so a main function without one would not
// do.
QTEST_MAIN(TestExternalLinks)
#include "tst_externallinks.moc"
