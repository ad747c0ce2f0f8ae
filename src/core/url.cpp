// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/url.h"

#include "core/urlparser.h"

namespace core {

// Gives access to the parts of a parsed URL and joins them back into text. Both parse() overloads
// leave the work to UrlParser, and the getters read the stored members. host() builds on
// hostname(), and href() and origin() on host(), so a change to one shows in the others. Optional
// members tell an absent part from an empty one: href() keeps a bare ? or #, while search() and
// hash() return an empty string in both cases.
std::optional<Url> Url::parse(const QString &input, const Url *base)
{
    return UrlParser::parse(input, base);
}

std::optional<Url> Url::parse(const QString &input, const QString &base)
{
    const auto baseUrl = UrlParser::parse(base, nullptr);
    // A base that does not parse fails the call, even when the input is a complete URL by itself.
    if (!baseUrl)
        return std::nullopt;
    return UrlParser::parse(input, &*baseUrl);
}

bool Url::isSpecialScheme(const QString &scheme)
{
    // "file" is special but has no default port, so it is tested apart.
    return scheme == u"file" || defaultPort(scheme).has_value();
}

std::optional<int> Url::defaultPort(const QString &scheme)
{
    if (scheme == u"http" || scheme == u"ws")
        return 80;
    if (scheme == u"https" || scheme == u"wss")
        return 443;
    if (scheme == u"ftp")
        return 21;
    return std::nullopt;
}

bool Url::isSpecial() const
{
    return isSpecialScheme(m_scheme);
}

QString Url::href() const
{
    QString out = m_scheme + u':';
    if (m_host) {
        out += u"//";
        if (hasCredentials()) {
            out += m_username;
            // An empty password drops its colon: the user name "a" alone gives "a@".
            if (!m_password.isEmpty())
                out += u':' + m_password;
            out += u'@';
        }
        out += host();
    } else if (!m_opaquePath && m_path.size() > 1 && m_path.first().isEmpty()) {
        // Without the "/." a path starting with an empty segment ("web+demo:/.//not-a-host/") would read
        // back as a host.
        out += u"/.";
    }
    out += pathname();
    if (m_query)
        out += u'?' + *m_query;
    if (m_fragment)
        out += u'#' + *m_fragment;
    return out;
}

QString Url::origin() const
{
    if (m_scheme == u"blob") {
        // A blob URL's path is read as a URL of its own. Only http and https pass their origin on,
        // so the recursion ends after one step.
        const auto inner = parse(pathname());
        if (inner && (inner->m_scheme == u"http" || inner->m_scheme == u"https"))
            return inner->origin();
        return QStringLiteral("null");
    }
    if (m_scheme == u"file" || !isSpecial())
        return QStringLiteral("null");
    return m_scheme + QStringLiteral("://") + host();
}

QString Url::protocol() const
{
    return m_scheme + u':';
}

QString Url::username() const
{
    return m_username;
}

QString Url::password() const
{
    return m_password;
}

QString Url::host() const
{
    if (!m_port)
        return hostname();
    return hostname() + u':' + QString::number(*m_port);
}

QString Url::hostname() const
{
    return m_host.value_or(QString());
}

QString Url::port() const
{
    return m_port ? QString::number(*m_port) : QString();
}

QString Url::pathname() const
{
    // An opaque path is held whole as the first element, so the list must not be empty here.
    if (m_opaquePath)
        return m_path.first();
    QString out;
    // The segments "a" and "" give "/a/"; no segments give an empty string.
    for (const QString &segment : m_path)
        out += u'/' + segment;
    return out;
}

QString Url::search() const
{
    return m_query && !m_query->isEmpty() ? u'?' + *m_query : QString();
}

QString Url::hash() const
{
    return m_fragment && !m_fragment->isEmpty() ? u'#' + *m_fragment : QString();
}

} // namespace core
