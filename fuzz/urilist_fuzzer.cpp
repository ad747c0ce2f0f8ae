// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of text files of otpauth links and stops at the first promise it breaks.
#include "importpromises.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    importfuzz::checkFile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), "# links\n", "\n");
    return 0;
}
