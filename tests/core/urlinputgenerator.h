// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <random>

/// @brief One input for the URL parser, with the base it is read against (empty for none).
struct GeneratedUrl
{
    QString input;
    QString base;
};

/// @brief Deterministic, mutated URLs of the two kinds the client parses: otpauth setup URIs and
/// http(s) origins and links.
///
/// It leaves out the shapes where Node 20's URL predates the current URL Standard ("^" in paths, a space
/// ending an opaque path before "?" or "#", "xn--" labels) and those where libidn2 (IDNA2008) and
/// UTS #46 disagree about non-ASCII hosts (symbols, hyphens and ASCII punctuation next to non-ASCII
/// letters), so that every difference left is a fault of one of the two parsers.
class UrlInputGenerator
{
public:
    explicit UrlInputGenerator(std::mt19937::result_type seed);

    GeneratedUrl otpauthLike();
    GeneratedUrl httpLike();

private:
    GeneratedUrl otpauthCandidate();
    GeneratedUrl httpAbsolute();
    GeneratedUrl httpRelative();

    QString userInfo();
    QString port();
    QString httpHost();
    QString pathSegments(int count);
    QString queryOrFragmentText(int pieces);
    /// Where a mutation may insert non-ASCII text: not into hosts that go through IDNA.
    enum class Reach { AnyText, AsciiOnly };
    QString mutate(QString text, int maxMutations, Reach reach);

    bool chance(int percent);
    int number(int low, int high);
    QString pick(const QStringList &choices);
    QString randomCase(const QString &text);

    std::mt19937 m_random;
};
