// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vault {

/// @brief What the person typed into the add dialog's form, unchecked.
struct SetupForm
{
    QString name;
    QString login;
    QString secret;
    QString category;
};

} // namespace vault
