// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace style {

/// @brief Takes the whole pages of `size` bytes at `data` out of the process's resident memory when each is a file's
/// own page, unchanged, such as the program's constant data: they come again from the file when next read. Memory
/// of any other kind (the heap, pointers the loader relocated, a program unpacked into memory) is left as it is,
/// for handing it back would lose its contents. True when the pages were handed back.
bool handBackFilePages(const void *data, qsizetype size);

} // namespace style
