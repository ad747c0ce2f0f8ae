// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of Google Authenticator's export codes, as the protocol-buffers message a
// code carries and as the code's text, and stops at the first promise it breaks.
#include "importpromises.h"
#include "vault/add/migrationbatch.h"

#include <cstdint>

namespace {

void checkCode(const QString &text)
{
    const core::Result<vault::MigrationPart> part = vault::MigrationPart::parse(text);
    if (!part) {
        importfuzz::require(importfuzz::fileMessages.contains(part.error().message),
                            "an unreadable code has the code message");
        return;
    }
    importfuzz::require(part->batchSize >= 1 && part->batchIndex >= 0 && part->batchIndex < part->batchSize,
                        "a code has its place inside its batch");
    for (const vault::ImportEntry &entry : part->entries)
        importfuzz::checkEntry(entry);
    vault::MigrationBatch batch;
    importfuzz::require(batch.accept(*part) == vault::MigrationBatch::Outcome::Added, "a first code is taken");
    importfuzz::require(batch.accept(*part) == vault::MigrationBatch::Outcome::Repeated, "a code is taken once");
    importfuzz::require(batch.entries().size() == part->entries.size(), "a repeated code adds nothing");
    importfuzz::require(batch.missing().size() == part->batchSize - 1, "all other codes are missing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkCode(QStringLiteral("otpauth-migration://offline?data=") + QString::fromLatin1(bytes.toBase64()));
    checkCode(QString::fromUtf8(bytes));
    return 0;
}
