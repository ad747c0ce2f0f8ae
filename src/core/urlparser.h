// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/url.h"

#include <QString>

#include <optional>
#include <string>

namespace core {

/// @brief The URL Standard's basic URL parser: one run of its state machine over one input.
///
/// Works on code points (a lone surrogate in the QString becomes U+FFFD, as the URL API's string
/// conversion does) and always encodes queries as UTF-8. The setters' "state override" is left out: URLs
/// are only ever parsed whole here.
class UrlParser
{
public:
    static std::optional<Url> parse(const QString &input, const Url *base);

private:
    enum class State {
        SchemeStart,
        Scheme,
        NoScheme,
        SpecialRelativeOrAuthority,
        PathOrAuthority,
        Relative,
        RelativeSlash,
        SpecialAuthoritySlashes,
        SpecialAuthorityIgnoreSlashes,
        Authority,
        Host,
        Port,
        File,
        FileSlash,
        FileHost,
        PathStart,
        Path,
        OpaquePath,
        Query,
        Fragment,
    };

    UrlParser(const QString &input, const Url *base);

    bool run();
    bool step(char32_t c);

    bool schemeStartState(char32_t c);
    bool schemeState(char32_t c);
    bool noSchemeState(char32_t c);
    void specialRelativeOrAuthorityState(char32_t c);
    void pathOrAuthorityState(char32_t c);
    void relativeState(char32_t c);
    void relativeSlashState(char32_t c);
    void specialAuthoritySlashesState(char32_t c);
    void specialAuthorityIgnoreSlashesState(char32_t c);
    bool authorityState(char32_t c);
    bool hostState(char32_t c);
    bool portState(char32_t c);
    void fileState(char32_t c);
    void fileSlashState(char32_t c);
    bool fileHostState(char32_t c);
    void pathStartState(char32_t c);
    void pathState(char32_t c);
    void opaquePathState(char32_t c);
    void queryState(char32_t c);
    void fragmentState(char32_t c);

    char32_t at(qsizetype index) const;
    bool remainingStartsWith(char32_t c) const;
    bool startsWithWindowsDriveLetter(qsizetype index) const;
    bool endsAuthority(char32_t c) const;
    void copyAuthority(const Url &from);
    void shortenPath();
    void enter(State state, qsizetype pointerMove = 0);

    std::u32string m_input;
    const Url *m_base;
    Url m_url;
    State m_state = State::SchemeStart;
    QString m_buffer;
    qsizetype m_pointer = 0;
    bool m_atSignSeen = false;
    bool m_insideBrackets = false;
    bool m_passwordTokenSeen = false;
};

} // namespace core
