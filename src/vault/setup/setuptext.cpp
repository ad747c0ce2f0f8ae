// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/setup/setuptext.h"

#include "core/percentencoding.h"

#include <QChar>
#include <QStringDecoder>

#include <algorithm>

namespace vault {

namespace {

// Classifies characters and undoes percent escapes in setup texts. Both decoders pass the text's
// UTF-8 bytes through core::PercentEncoding and then decodeUtf8. The strict one refuses malformed
// escapes before that and invalid UTF-8 after it, while the lenient one ignores the validity flag;
// formPairs builds on the lenient one.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool escapesAreWellFormed(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        // Both digits must lie inside the text: "%4" has size 2, so i + 2 = 2 is already past its
        // end.
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return false;
        i += 2;
    }
    return true;
}

// A leading U+FEFF is content here, not a byte-order mark, so the decoder must keep it.
QString decodeUtf8(const QByteArray &bytes, bool *valid)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The conversion to QString is what runs the decoder, so hasError() has an answer only after
    // this line.
    QString text = decoder.decode(bytes);
    *valid = !decoder.hasError();
    return text;
}

} // namespace

bool SetupText::isWhiteSpace(char16_t unit)
{
    switch (unit) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case u'\u00A0':
    case u'\u2028':
    case u'\u2029':
    case u'\uFEFF':
        return true;
    default:
        // Takes in the remaining space separators, such as U+3000. The line and paragraph
        // separators belong to other categories and so need their cases above.
        return QChar::category(char32_t(unit)) == QChar::Separator_Space;
    }
}

bool SetupText::isControl(char16_t unit)
{
    return unit <= 0x1F || unit == 0x7F;
}

bool SetupText::containsControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isControl(c.unicode()); });
}

QString SetupText::trimWhiteSpace(QStringView text)
{
    // The second loop stops at begin, so a text of white space alone gives an empty string.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin).toString();
}

std::optional<QString> SetupText::percentDecodeStrict(QStringView text)
{
    if (!escapesAreWellFormed(text))
        return std::nullopt;
    bool valid = false;
    QString decoded = decodeUtf8(core::PercentEncoding::decode(text.toUtf8()), &valid);
    if (!valid)
        return std::nullopt;
    return decoded;
}

QString SetupText::percentDecodeLenient(QStringView text)
{
    bool valid = false;
    return decodeUtf8(core::PercentEncoding::decode(text.toUtf8()), &valid);
}

QList<SetupText::FormPair> SetupText::formPairs(QStringView query)
{
    QList<FormPair> pairs;
    // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of its name or
    // value.
    for (QStringView piece : query.split(u'&', Qt::SkipEmptyParts)) {
        // Plus signs are replaced before decoding, or an escaped one would be lost too: "a+b%2Bc"
        // becomes "a b+c".
        QString spaced = piece.toString().replace(u'+', u' ');
        const qsizetype equals = spaced.indexOf(u'=');
        // A piece without "=" is a name with an empty value; "a=b=c" gives the name "a" and the
        // value "b=c".
        if (equals < 0)
            pairs.append({percentDecodeLenient(spaced), QString()});
        else
            pairs.append({percentDecodeLenient(QStringView(spaced).first(equals)),
                          percentDecodeLenient(QStringView(spaced).sliced(equals + 1))});
    }
    return pairs;
}

} // namespace vault
