// SPDX-License-Identifier: GPL-3.0-or-later
#include "newaccount.h"

namespace vault {

// Writes the account out as a JSON object. Its keys are spelled here, apart from the member names,
// and an empty field still gets its key.
QJsonObject NewAccount::toJson() const
{
    return {
        {QStringLiteral("name"), name},     {QStringLiteral("login"), login},
        {QStringLiteral("secret"), secret}, {QStringLiteral("category"), category},
        {QStringLiteral("type"), type},     {QStringLiteral("algorithm"), algorithm},
        {QStringLiteral("digits"), digits}, {QStringLiteral("period"), period},
    };
}

} // namespace vault
