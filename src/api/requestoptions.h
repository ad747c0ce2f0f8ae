// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <optional>

namespace api {

enum class HttpMethod { Get, Post, Delete };

/// @brief What a caller adds to a path: the method and the JSON body, already serialised.
struct RequestOptions
{
    HttpMethod method = HttpMethod::Get;
    std::optional<QByteArray> body; ///< nothing for a request without a body
    /// The request is given up, answered or not, when this object goes: the work it was made for has ended.
    QPointer<QObject> abandonedWith;
};

} // namespace api
