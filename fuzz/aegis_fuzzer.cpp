// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of Aegis exports, whole and as the list of entries of a plain export, and
// stops at the first promise it breaks.
#include "importpromises.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    importfuzz::checkFile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                          R"({"version":1,"header":{"slots":null,"params":null},"db":{"version":2,"entries":[)", "]}}");
    return 0;
}
