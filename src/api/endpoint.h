// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/requestoptions.h"

#include <QString>

namespace api {

/// @brief A successful answer that the client does not read (it reloads instead).
struct NoReply
{
    bool operator==(const NoReply &) const = default;
};

/// @brief One request of the catalogue: where it goes, what it sends and, as `Reply`, what it answers.
template <typename Reply>
struct Endpoint
{
    QString path; ///< under "/api", with any query attached
    RequestOptions options;
};

} // namespace api
