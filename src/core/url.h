// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

/// @brief A URL record as the WHATWG URL Standard's basic URL parser produces it.
///
/// QUrl follows RFC 3986 instead (it lower-cases every host and treats user info, ports, backslashes and
/// percent escapes differently), so everything that must agree with browsers goes through this type.
/// The accessors return what the Standard's URL API getters return (`protocol` keeps its ":", `search`
/// its "?", `hash` its "#"; empty strings where the component is absent or empty).
class Url
{
public:
    /// @brief Parses `input` against an optional base; nothing when the Standard says failure.
    static std::optional<Url> parse(const QString &input, const Url *base = nullptr);
    static std::optional<Url> parse(const QString &input, const QString &base);

    QString href() const;     ///< the serialised URL
    QString origin() const;   ///< "scheme://host[:port]" for http(s), ws(s) and ftp (and blob: URLs of http(s)
                              ///< ones, their inner URL's origin); "null" otherwise
    QString protocol() const; ///< scheme + ":"
    QString username() const;
    QString password() const;
    QString host() const;     ///< hostname plus ":" + port when a port is set
    QString hostname() const; ///< the serialised host ("" when there is none; IPv6 in brackets)
    QString port() const;     ///< "" when the port is absent or the scheme's default
    QString pathname() const;
    QString search() const;
    QString hash() const;

    QString scheme() const { return m_scheme; }
    bool hasHost() const { return m_host.has_value(); }
    std::optional<int> portNumber() const { return m_port; }
    bool hasOpaquePath() const { return m_opaquePath; }
    bool isSpecial() const;
    bool hasCredentials() const { return !m_username.isEmpty() || !m_password.isEmpty(); }
    std::optional<QString> query() const { return m_query; }       ///< without "?"; nothing when absent
    std::optional<QString> fragment() const { return m_fragment; } ///< without "#"; nothing when absent

private:
    friend class UrlParser;

    static bool isSpecialScheme(const QString &scheme);
    static std::optional<int> defaultPort(const QString &scheme);

    QString m_scheme;
    QString m_username;
    QString m_password;
    std::optional<QString> m_host; // serialised form
    std::optional<int> m_port;
    bool m_opaquePath = false;
    QStringList m_path; // one entry holding the whole path when it is opaque
    std::optional<QString> m_query;
    std::optional<QString> m_fragment;
};

} // namespace core
