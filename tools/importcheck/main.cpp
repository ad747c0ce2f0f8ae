// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/exportfile.h"
#include "vault/add/migrationbatch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using vault::ExportFile;
using vault::ImportEntry;
using vault::MigrationBatch;
using vault::MigrationPart;

namespace {

// QJsonDocument sorts members by name; the lines keep "ok" first and the names before the verdict, so that
// people can read them by eye.
QByteArray member(const char *name, const QJsonValue &value)
{
    // QJsonDocument writes only arrays and objects, so the value goes into a one-element array and
    // the two brackets are cut off: "abc" becomes ["abc"], 7 bytes, and mid(1, 5) leaves "abc"
    // with its quotes. The name is inserted without escaping, so it has to be plain text such as
    // the literals used here.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return '"' + QByteArray(name) + "\":" + array.mid(1, array.size() - 2);
}

// Members appear in the order given, and JSON escaping keeps line feeds inside values from
// splitting the line.
void printLine(const QList<QByteArray> &members)
{
    const QByteArray text = '{' + members.join(',') + "}\n";
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

// A refused entry still names its service and login, but has no setup to take a category from, so
// "Work" is printed in its place.
void printEntry(const ImportEntry &entry)
{
    const bool ok = bool(entry.setup);
    printLine({member("ok", ok), member("service", entry.service), member("login", entry.login),
               member("category", ok ? entry.setup->category : QStringLiteral("Work")),
               ok ? member("account", entry.setup->toJson()) : member("error", entry.setup.error().message)});
}

// For failures that belong to an input as a whole, where there is no service or login to print.
void printInputError(const QString &input, const QString &message)
{
    printLine({member("ok", false), member("input", input), member("inputError", message)});
}

} // namespace

int main(int argc, char *argv[])
{
    // The exit code doesn't reflect refused inputs: those show only as lines with "ok" false, and
    // the run goes on to the next input.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("importcheck"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads exports of other authenticators the way the add dialog's import does and prints one JSON line per "
        "account found: {\"ok\":true,\"service\",\"login\",\"category\",\"account\":{...}} or "
        "{\"ok\":false,\"service\",\"login\",\"category\",\"error\":\"...\"}. An input that cannot be read at all, "
        "a repeated or foreign Google Authenticator code, and the codes still missing from an export get "
        "{\"ok\":false,\"input\":\"...\",\"inputError\":\"...\"}."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE-or-URI"),
                                 QStringLiteral("A text file of otpauth links, a plain Aegis or 2FAS export, or an "
                                                "otpauth-migration:// or otpauth:// link."),
                                 QStringLiteral("FILE-or-URI..."));
    parser.process(app);
    // showHelp ends the process with code 2, so the code below has at least one input.
    if (parser.positionalArguments().isEmpty())
        parser.showHelp(2);

    // One batch spans all inputs, so the codes of a split export can be given as separate
    // arguments and are judged against each other.
    MigrationBatch batch;
    for (const QString &input : parser.positionalArguments()) {
        if (MigrationPart::isMigrationUri(input)) {
            const auto part = MigrationPart::parse(input);
            if (!part) {
                // A migration link carries its whole payload, so the line shows just the first 40
                // characters.
                printInputError(input.left(40), part.error().message);
                continue;
            }
            const MigrationBatch::Outcome outcome = batch.accept(*part);
            // Entries are printed only for a part the batch has added, so repeating a code doesn't
            // print its accounts twice.
            if (outcome != MigrationBatch::Outcome::Added) {
                printInputError(input.left(40), MigrationBatch::refusal(outcome, part->batchIndex));
                continue;
            }
            for (const ImportEntry &entry : part->entries)
                printEntry(entry);
            continue;
        }
        // The colon keeps migration links out of this test, since "otpauth-migration:" has a
        // hyphen there. Whatever matches neither form is taken as a file path.
        if (input.startsWith(QLatin1String("otpauth:"), Qt::CaseInsensitive)) {
            printEntry(vault::ImportCheck::fromUri(input));
            continue;
        }
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            printInputError(input, QStringLiteral("cannot be read"));
            continue;
        }
        // The extra byte makes an oversized file visible: one at the limit arrives as maxSize
        // bytes, a larger one as maxSize + 1, and no more than that is held in memory.
        const auto entries = ExportFile::read(file.read(ExportFile::maxSize + 1));
        if (!entries) {
            printInputError(input, entries.error().message);
            continue;
        }
        for (const ImportEntry &entry : *entries)
            printEntry(entry);
    }
    // Whether codes are missing is known only after the last input. Without an accepted part there
    // is no export to complete, so nothing is printed.
    if (!batch.isEmpty() && !batch.isComplete())
        printInputError(QStringLiteral("otpauth-migration"), batch.progress());
    return 0;
}
