// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "host/externallinks.h"
#include "host/linkopener.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace host {

/// @brief The host's services to the interface: the clipboard (write only) and the product's web pages.
class DesktopHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Always true in this client: routes, identity and sign-in take their desktop forms.
    Q_PROPERTY(bool desktopHost READ isDesktopHost CONSTANT)
    /// The legal pages as {label, url} entries, in the order they are shown.
    Q_PROPERTY(QVariantList legalLinks READ legalLinkEntries CONSTANT)
    /// The privacy policy and the terms of use on their own, as {label, url}, for the notes that name them.
    Q_PROPERTY(QVariantMap privacyPolicy READ privacyPolicy CONSTANT)
    Q_PROPERTY(QVariantMap termsOfUse READ termsOfUse CONSTANT)

public:
    DesktopHost(QString publicWebHost, std::unique_ptr<LinkOpener> opener, QObject *parent = nullptr);
    ~DesktopHost() override;

    /// @brief Makes `host` the instance the interface sees; the caller keeps ownership.
    static void setInstance(DesktopHost *host);
    static DesktopHost *create(QQmlEngine *, QJSEngine *);

    bool isDesktopHost() const { return true; }
    QVariantList legalLinkEntries() const;
    QVariantMap privacyPolicy() const { return legalLinkEntry(LegalPage::Privacy); }
    QVariantMap termsOfUse() const { return legalLinkEntry(LegalPage::Terms); }

    /// @brief Writes text to the system clipboard, marked so that clipboard history and managers keep no copy
    /// (concealedText()). Nothing in the client ever reads it back.
    [[nodiscard]] core::Result<void> copyText(const QString &text);

    Q_INVOKABLE bool isAllowedExternalLink(const QString &url) const;

    /// @brief Opens an allowed address in the default browser; anything else fails and opens nothing.
    [[nodiscard]] core::Result<void> openExternalLink(const QString &url);

    /// @brief What an external link element does when activated: open it, and drop a refusal silently.
    Q_INVOKABLE void activateExternalLink(const QString &url);

private:
    QVariantMap legalLinkEntry(LegalPage page) const;

    QString m_publicWebHost;
    std::unique_ptr<LinkOpener> m_opener;
};

} // namespace host
