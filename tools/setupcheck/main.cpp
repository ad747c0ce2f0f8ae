// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/setup/setupvalidation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using vault::SetupValidation;

namespace {

// Chosen once in main from the options and applied to every input of the run.
enum class Check { Uri, Key, Manual };

// QJsonDocument only writes objects and arrays, so a lone value is written inside an array.
QByteArray serialise(const QJsonValue &value)
{
    // The brackets are the first and last byte of the compact text: ["a"] has 5 bytes, and the
    // middle 3 are kept.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// "ok" comes first so that people can read the lines by eye.
QByteArray answerLine(bool ok, const char *member, const QJsonValue &value)
{
    // The raw literal ends with the quote that opens the member name, so (true, "key", "ABC")
    // gives {"ok":true,"key":"ABC"}. The name itself is not escaped.
    return QByteArray(ok ? R"({"ok":true,")" : R"({"ok":false,")") + member + "\":" + serialise(value) + "}\n";
}

// Shared by the URI and manual checks, as both yield an account or an error with a message.
QByteArray accountLine(const core::Result<api::NewAccount> &account)
{
    return account ? answerLine(true, "account", account->toJson())
                   : answerLine(false, "error", account.error().message);
}

QByteArray checkManualEntry(const QByteArray &raw)
{
    const QJsonDocument document = QJsonDocument::fromJson(raw);
    // Malformed JSON gives a null document and ends here too. "inputError" means the input never
    // reached the validation, while "error" is the validation's own verdict.
    if (!document.isObject())
        return answerLine(false, "inputError", QStringLiteral("not a JSON object"));
    const QJsonObject form = document.object();
    // A missing member or one that isn't a string, such as "login": 42, becomes an empty string,
    // so it is checked like a field left blank.
    const auto field = [&](const char *name) { return form.value(QLatin1String(name)).toString(); };
    return accountLine(
        SetupValidation::normaliseManualEntry({field("name"), field("login"), field("secret"), field("category")}));
}

QByteArray checkText(const QByteArray &raw, Check check, bool jsonInput)
{
    // Bytes that aren't valid UTF-8 become replacement characters here, and the check then runs on
    // that text.
    QString text = QString::fromUtf8(raw);
    if (jsonInput) {
        // QJsonDocument reads no top-level strings, so the literal is read as the one element of an array.
        const QJsonDocument document = QJsonDocument::fromJson('[' + raw + ']');
        // Exactly one string must come out of the added brackets: "a","b" would parse as two
        // elements, a blank input as none, and 12 as a number.
        if (!document.isArray() || document.array().size() != 1 || !document.array().first().isString())
            return answerLine(false, "inputError", QStringLiteral("not a JSON string literal"));
        text = document.array().first().toString();
    }
    // Manual entries are sent elsewhere by answer(), so what is not a URI here is a setup key.
    if (check == Check::Uri)
        return accountLine(SetupValidation::parseSetupUri(text));
    const auto key = SetupValidation::validateSetupKey(text);
    return key ? answerLine(true, "key", *key) : answerLine(false, "error", key.error().message);
}

QByteArray answer(const QByteArray &raw, Check check, bool jsonInput)
{
    // Manual input is already a JSON object, so the --json-input flag has no effect on it.
    return check == Check::Manual ? checkManualEntry(raw) : checkText(raw, check, jsonInput);
}

} // namespace

int main(int argc, char *argv[])
{
    // Exit code 2 means that the options clash or an input can't be read. Refused inputs are
    // reported in their lines alone and still end with 0.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("setupcheck"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Checks otpauth setup URIs (or, with --key, setup keys) the way the add dialog does and prints one "
        "JSON line per input: {\"ok\":true,\"account\":{...}} or {\"ok\":false,\"error\":\"...\"}. Inputs are "
        "the lines of standard input, or each FILE read whole; one that cannot be read as the options ask gets "
        "{\"ok\":false,\"inputError\":\"...\"}."));
    parser.addHelpOption();
    const QCommandLineOption keyOption(QStringLiteral("key"),
                                       QStringLiteral("Check setup keys; prints {\"ok\":true,\"key\":\"...\"}."));
    const QCommandLineOption manualOption(
        QStringLiteral("manual"),
        QStringLiteral("Check manual entries: each input is a JSON object with name, login, secret and category."));
    const QCommandLineOption jsonInputOption(
        QStringLiteral("json-input"),
        QStringLiteral("Each input is a JSON string literal, so that it can hold line feeds and other control "
                       "characters."));
    parser.addOptions({keyOption, manualOption, jsonInputOption});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A file holding one input, for example from a fuzzing corpus."),
                                 QStringLiteral("[FILE...]"));
    parser.process(app);

    // Refused before any input is read, so the order of the tests for the check below can't hide
    // one option behind the other.
    if (parser.isSet(keyOption) && parser.isSet(manualOption)) {
        std::fputs("setupcheck: --key and --manual exclude each other\n", stderr);
        return 2;
    }
    // URIs are checked when neither option is given.
    const Check check = parser.isSet(manualOption) ? Check::Manual : parser.isSet(keyOption) ? Check::Key : Check::Uri;
    const bool jsonInput = parser.isSet(jsonInputOption);

    // One call writes one line. The size is passed on, so the output doesn't depend on a
    // terminating zero.
    const auto print = [&](const QByteArray &raw) {
        const QByteArray line = answer(raw, check, jsonInput);
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    };

    if (parser.positionalArguments().isEmpty()) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            std::fputs("setupcheck: cannot read standard input\n", stderr);
            return 2;
        }
        // Standard input is sequential, so its end shows only as an empty read; a blank line still holds "\n".
        for (QByteArray line = in.readLine(); !line.isEmpty(); line = in.readLine()) {
            // Only the line feed is dropped, and a last line without one is passed whole. A blank
            // line becomes an empty input and still gets its answer, which keeps answers and input
            // lines in step.
            if (line.endsWith('\n'))
                line.chop(1);
            print(line);
        }
        return 0;
    }
    for (const QString &path : parser.positionalArguments()) {
        QFile file(path);
        // An unreadable file ends the run: answers for earlier files are already written, later
        // files are not checked.
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "setupcheck: cannot read %s\n", qPrintable(path));
            return 2;
        }
        // Unlike a line of standard input, a file keeps its final line feed, which becomes part of
        // the checked text.
        print(file.readAll());
    }
    return 0;
}
