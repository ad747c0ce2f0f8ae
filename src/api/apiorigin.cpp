// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/apiorigin.h"

#include "core/url.h"
#include "core/urlfailure.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace api {

namespace {

constexpr auto localBackend = "local"_L1;
constexpr auto firebaseBackend = "firebase"_L1;

// Gives empty text only for the firebase backend without a project id, which apiOrigin turns into
// its settings message.
QString defaultAddress(const QString &backend, const QString &projectId)
{
    if (backend == localBackend)
        return u"http://127.0.0.1:4317"_s;
    return projectId.isEmpty() ? QString() : u"https://%1.web.app"_s.arg(projectId);
}

} // namespace

core::Result<QString> apiOrigin(const core::BuildSettings &settings)
{
    // An unset backend counts as local; any other name than the two constants, even in different
    // case, is refused before an address is chosen.
    const QString backend = settings.backend.isEmpty() ? QString(localBackend) : settings.backend;
    if (backend != localBackend && backend != firebaseBackend)
        return core::fail(QCoreApplication::translate("ApiOrigin", "VITE_BACKEND must be local or firebase."));

    // A configured apiUrl wins over the default for either backend, so the project id matters only
    // when apiUrl is empty.
    const QString address =
        settings.apiUrl.isEmpty() ? defaultAddress(backend, settings.firebaseProjectId) : settings.apiUrl;
    if (address.isEmpty())
        return core::fail(
            QCoreApplication::translate("ApiOrigin", "Set your Firebase project or API URL to enable sign-in."));

    const auto url = core::Url::parse(address);
    if (!url)
        return core::fail(core::notAUrlMessage(address));
    const bool httpOrigin = (url->scheme() == "http"_L1 || url->scheme() == "https"_L1) && !url->hasCredentials() &&
                            !url->query() && !url->fragment() && url->pathname() == "/"_L1;
    if (!httpOrigin) {
        return core::fail(QCoreApplication::translate(
            "ApiOrigin",
            "VITE_API_URL must be an HTTP(S) origin without an /api suffix, credentials, query or fragment."));
    }
    // Returns the parsed origin and not the address as typed, so a trailing slash in the setting
    // does not double the one that begins "/api".
    return url->origin();
}

} // namespace api
