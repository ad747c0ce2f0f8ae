// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace signin {

/// @brief The form's own checks, as a browser applies them to its fields before a form is sent. Each
/// answers the prompt to show beside the field, or an empty string when the value passes.
QString emailPrompt(const QString &email);
QString passwordPrompt(const QString &password);

/// @brief An address as the e-mail field holds it: leading and trailing white space dropped.
QString trimmedEmail(const QString &email);

} // namespace signin
