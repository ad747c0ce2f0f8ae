// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/httpreply.h"

#include <httplib.h>

namespace vaultserver {

namespace {

constexpr const char *jsonType = "application/json; charset=utf-8";

} // namespace

// Writes a successful reply or an error into the HTTP response, both as JSON with the same content
// type.
void HttpReply::writeTo(httplib::Response &response) const
{
    response.status = status;
    // With its default settings, dump throws on a string that is not valid UTF-8.
    response.set_content(body.dump(), jsonType);
}

void HttpReply::writeError(httplib::Response &response, const ApiError &error)
{
    response.status = error.status;
    response.set_content(nlohmann::json{{"error", error.message}, {"code", error.code}}.dump(), jsonType);
}

} // namespace vaultserver
