// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/desktophost.h"

#include "core/url.h"
#include "host/concealedclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>

namespace host {

namespace {
// Serves the interface with legal page entries, concealed clipboard writes and web links opened in
// the browser. Start-up creates the host and passes it to setInstance(), and create() later hands
// that same object to QML. Links are checked against the public web host before the opener
// receives them. The QPointer does not own the host and becomes null when the host is destroyed.
QPointer<DesktopHost> s_instance;
} // namespace

DesktopHost::DesktopHost(QString publicWebHost, std::unique_ptr<LinkOpener> opener, QObject *parent)
    : QObject(parent), m_publicWebHost(std::move(publicWebHost)), m_opener(std::move(opener))
{
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::setInstance(DesktopHost *host)
{
    s_instance = host;
}

DesktopHost *DesktopHost::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(s_instance, "DesktopHost::create", "start-up sets the instance before the interface loads");
    // QML takes ownership of an object returned by a singleton factory unless told otherwise, and
    // would then delete a host that the caller of setInstance() still owns.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

namespace {

QVariantMap entryOf(const LegalLink &link)
{
    return {{QStringLiteral("label"), link.label}, {QStringLiteral("url"), link.url}};
}

} // namespace

QVariantList DesktopHost::legalLinkEntries() const
{
    QVariantList entries;
    for (const LegalLink &link : legalLinks(m_publicWebHost))
        entries.append(entryOf(link));
    return entries;
}

QVariantMap DesktopHost::legalLinkEntry(LegalPage page) const
{
    for (const LegalLink &link : legalLinks(m_publicWebHost))
        if (link.page == page)
            return entryOf(link);
    // legalLinks() lists every page.
    Q_UNREACHABLE();
    return {};
}

core::Result<void> DesktopHost::copyText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return core::fail(tr("The clipboard is not available."));
    // Everything the client copies is a secret (a code or a password), so every copy is concealed.
    registerConcealedFormats();
    // The clipboard takes ownership of the mime data, hence release().
    clipboard->setMimeData(concealedText(text).release());
    return {};
}

bool DesktopHost::isAllowedExternalLink(const QString &url) const
{
    return host::isAllowedExternalLink(url, m_publicWebHost);
}

core::Result<void> DesktopHost::openExternalLink(const QString &url)
{
    const QString refusal = tr("This link cannot be opened.");
    if (!isAllowedExternalLink(url))
        return core::fail(refusal);
    // Hand the browser the address exactly as it was checked, not QUrl's own reading of the text.
    const QUrl checked(core::Url::parse(url)->href(), QUrl::StrictMode);
    // The parse result above can be dereferenced because the allow check has already parsed the
    // same text. An address that strict mode rejects never reaches the opener.
    if (!checked.isValid() || !m_opener->open(checked))
        return core::fail(refusal);
    return {};
}

void DesktopHost::activateExternalLink(const QString &url)
{
    (void)openExternalLink(url);
}

} // namespace host
