// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/newaccount.h"

using namespace Qt::StringLiterals;

namespace api {

// Writes every setting even when its text is empty; the digits and period go out as JSON numbers,
// not text.
QJsonObject NewAccount::toJson() const
{
    return {
        {"name"_L1, name}, {"login"_L1, login},         {"secret"_L1, secret}, {"category"_L1, category},
        {"type"_L1, type}, {"algorithm"_L1, algorithm}, {"digits"_L1, digits}, {"period"_L1, period},
    };
}

} // namespace api
