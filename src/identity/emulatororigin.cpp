// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/emulatororigin.h"

#include "core/url.h"
#include "core/urlfailure.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace identity {

core::Result<QString> checkedEmulatorOrigin(const QString &setting)
{
    const auto url = core::Url::parse(setting);
    if (!url)
        return core::fail(core::notAUrlMessage(setting));
    // Tokens and passwords travel to the emulator in clear, so only this machine may receive them.
    static const QStringList loopbackHosts{u"localhost"_s, u"127.0.0.1"_s, u"[::1]"_s};
    const bool local = url->scheme() == "http"_L1 && loopbackHosts.contains(url->hostname()) &&
                       !url->hasCredentials() && url->pathname() == "/"_L1 && !url->query() && !url->fragment();
    if (!local)
        return core::fail(
            QCoreApplication::translate("EmulatorOrigin", "The Firebase Auth emulator must use a local HTTP origin."));
    return url->origin();
}

} // namespace identity
