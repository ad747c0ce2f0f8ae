// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QByteArray>

namespace testsupport {

/// @brief The failure's message for a test's report, or nothing on success (QVERIFY2 reads its message
/// argument even when the check holds).
template <typename T>
QByteArray failureText(const core::Result<T> &result)
{
    return result ? QByteArray() : result.error().message.toUtf8();
}

} // namespace testsupport
