// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/apiorigin.h"
#include "failuretext.h"

#include <QTest>

using testsupport::failureText;

namespace {

// Checks how three build settings (backend, API address and Firebase project) turn into one server
// origin or into a refusal with a message. The rows of origin_data hold the settings and the
// expected outcome, and origin() runs once per row, passing them to api::apiOrigin. A row expects
// either an origin with an empty message or a message with an empty origin. The texts below are
// compared word for word, so a new wording in the client has to be repeated here.
const QString badUrl =
    QStringLiteral("VITE_API_URL must be an HTTP(S) origin without an /api suffix, credentials, query or fragment.");
const QString badBackend = QStringLiteral("VITE_BACKEND must be local or firebase.");
const QString noOrigin = QStringLiteral("Set your Firebase project or API URL to enable sign-in.");

} // namespace

class TestApiOrigin : public QObject
{
    Q_OBJECT

private slots:
    // The first group of rows is accepted, apart from the project-less one, and the second is
    // refused. Each refused row breaks a single rule, so its message can be traced to that rule.
    void origin_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("apiUrl");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("message");

        // An empty backend counts as local, so a build with no settings at all still gets an
        // origin.
        QTest::addRow("nothing set: the local server") << ""
                                                       << ""
                                                       << ""
                                                       << "http://127.0.0.1:4317"
                                                       << "";
        // With the local backend a project id has no effect on the origin.
        QTest::addRow("local") << "local"
                               << ""
                               << "orvane-app"
                               << "http://127.0.0.1:4317"
                               << "";
        QTest::addRow("firebase: hosting of the project") << "firebase"
                                                          << ""
                                                          << "orvane-app"
                                                          << "https://orvane-app.web.app"
                                                          << "";
        QTest::addRow("firebase without a project") << "firebase"
                                                    << ""
                                                    << ""
                                                    << "" << noOrigin;
        // An explicit address wins over the hosting address that would be derived from the project
        // id.
        QTest::addRow("firebase with an address") << "firebase"
                                                  << "https://vault.example.com"
                                                  << "orvane-app"
                                                  << "https://vault.example.com"
                                                  << "";
        QTest::addRow("trailing slash") << "local"
                                        << "https://vault.example.com/"
                                        << ""
                                        << "https://vault.example.com"
                                        << "";
        QTest::addRow("port kept") << ""
                                   << "http://127.0.0.1:8080"
                                   << ""
                                   << "http://127.0.0.1:8080"
                                   << "";
        // Two normalisations in one row: the host is lower-cased, and 443 is left out because it
        // is the default port of https. The 8080 of the row before is not a default and stays.
        QTest::addRow("default port dropped") << ""
                                              << "https://Vault.Example.com:443"
                                              << ""
                                              << "https://vault.example.com"
                                              << "";

        QTest::addRow("backend in capitals") << "Firebase"
                                             << ""
                                             << "orvane-app"
                                             << "" << badBackend;
        // The address here is acceptable, which shows that a good address does not make up for an
        // unknown backend.
        QTest::addRow("unknown backend") << "cloud"
                                         << "https://vault.example.com"
                                         << ""
                                         << "" << badBackend;
        QTest::addRow("api suffix") << "local"
                                    << "https://vault.example.com/api"
                                    << ""
                                    << "" << badUrl;
        QTest::addRow("other scheme") << "local"
                                      << "ftp://vault.example.com"
                                      << ""
                                      << "" << badUrl;
        QTest::addRow("credentials") << "local"
                                     << "https://user:pw@vault.example.com"
                                     << ""
                                     << "" << badUrl;
        // The path is only a slash, as in the accepted trailing slash row, so the query alone
        // causes the refusal.
        QTest::addRow("query") << "local"
                               << "https://vault.example.com/?region=eu"
                               << ""
                               << "" << badUrl;
        QTest::addRow("fragment") << "local"
                                  << "https://vault.example.com/#api"
                                  << ""
                                  << "" << badUrl;
        // Text that does not parse as a URL gets a message quoting it, while the rows before it
        // parse and then break the rule about origins.
        QTest::addRow("no scheme") << "local"
                                   << "vault.example.com"
                                   << ""
                                   << "" << QStringLiteral("\"vault.example.com\" cannot be parsed as a URL.");
    }

    void origin()
    {
        QFETCH(QString, backend);
        QFETCH(QString, apiUrl);
        QFETCH(QString, projectId);
        QFETCH(QString, origin);
        QFETCH(QString, message);
        core::BuildSettings settings;
        settings.backend = backend;
        settings.apiUrl = apiUrl;
        settings.firebaseProjectId = projectId;

        // The message is compared first, so an unexpected refusal shows its text in the test log.
        // An accepted origin has to give an empty text here.
        const auto checked = api::apiOrigin(settings);
        QCOMPARE(QString::fromUtf8(failureText(checked)), message);
        // The value may only be read on success. On failure the error must carry no status.
        if (checked)
            QCOMPARE(*checked, origin);
        else
            QCOMPARE(checked.error().status, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestApiOrigin)
#include "tst_apiorigin.moc"
