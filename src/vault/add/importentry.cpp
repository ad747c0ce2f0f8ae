// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/importentry.h"

#include "vault/setup/setuptext.h"
#include "vault/setup/setupvalidation.h"

#include <QUrl>

namespace vault {

namespace {

struct ShownNames
{
    QString service;
    QString login;
};

// What the list shows for a URI the rules may refuse: the label and issuer read leniently, so that a refused
// line can still be recognised by the person.
ShownNames shownNames(const QString &uri)
{
    const qsizetype hostStart = uri.indexOf(QLatin1String("://"));
    if (hostStart < 0)
        return {};
    const qsizetype queryStart = uri.indexOf(u'?', hostStart);
    const qsizetype pathStart = uri.indexOf(u'/', hostStart + 3);
    const QStringView rest = QStringView(uri).mid(hostStart + 3);
    const QStringView beforeQuery =
        queryStart < 0 ? rest : QStringView(uri).mid(hostStart + 3, queryStart - hostStart - 3);
    QString label;
    if (pathStart >= 0 && (queryStart < 0 || pathStart < queryStart))
        label = SetupText::percentDecodeLenient(beforeQuery.mid(pathStart - hostStart - 3 + 1));
    ShownNames names;
    const qsizetype colon = label.indexOf(u':');
    names.service = SetupText::trimWhiteSpace(colon < 0 ? QString() : label.left(colon));
    names.login = SetupText::trimWhiteSpace(colon < 0 ? label : label.mid(colon + 1));
    if (queryStart >= 0) {
        for (const auto &pair : SetupText::formPairs(QStringView(uri).mid(queryStart + 1))) {
            if (pair.name == u"issuer" && !SetupText::trimWhiteSpace(pair.value).isEmpty())
                names.service = SetupText::trimWhiteSpace(pair.value);
        }
    }
    return names;
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

ImportEntry ImportCheck::fromUri(const QString &uri)
{
    core::Result<NewAccount> setup = SetupValidation::parseSetupUri(uri);
    if (!setup) {
        const ShownNames names = shownNames(SetupText::trimWhiteSpace(uri));
        return {names.service, names.login, std::move(setup)};
    }
    // What a QR may leave empty, an import cannot ask for: the review form's own checks apply.
    ImportEntry entry{setup->name, setup->login, {}};
    entry.setup = SetupValidation::normaliseManualEntry({setup->name, setup->login, setup->secret, setup->category});
    return entry;
}

ImportEntry ImportCheck::fromExport(const ExportedAccount &account)
{
    ImportEntry entry = fromUri(uriFor(account));
    if (!entry.setup) {
        // The export's own fields, not their reading back from a URI the rules refused. The label's part before
        // a ":" is taken for the service only where it can be one: no issuer, or the same.
        const qsizetype colon = account.label.indexOf(u':');
        const QString labelIssuer = SetupText::trimWhiteSpace(colon < 0 ? QString() : account.label.left(colon));
        const QString issuer = SetupText::trimWhiteSpace(account.issuer);
        const bool split = colon >= 0 && (issuer.isEmpty() || issuer == labelIssuer);
        entry.service = issuer.isEmpty() ? labelIssuer : issuer;
        entry.login = SetupText::trimWhiteSpace(split ? account.label.mid(colon + 1) : account.label);
    }
    return entry;
}

QString ImportCheck::uriFor(const ExportedAccount &account)
{
    QString uri = QStringLiteral("otpauth://") + encoded(account.type.toLower()) + u'/' + encoded(account.label) +
                  QStringLiteral("?secret=") + encoded(account.secret);
    if (!account.issuer.isEmpty())
        uri += QStringLiteral("&issuer=") + encoded(account.issuer);
    if (account.algorithm != u"SHA1")
        uri += QStringLiteral("&algorithm=") + encoded(account.algorithm);
    if (account.digits != u"6")
        uri += QStringLiteral("&digits=") + encoded(account.digits);
    if (account.period != u"30")
        uri += QStringLiteral("&period=") + encoded(account.period);
    return uri;
}

} // namespace vault
