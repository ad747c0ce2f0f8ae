// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/buildsettings.h"

#include "core/buildinfo.h"

namespace core {

// Decodes the compiled-in constants as UTF-8 into one value; the initialisers are positional, so
// their order must match the order of the fields in BuildSettings.
BuildSettings BuildSettings::compiledIn()
{
    return {
        QString::fromUtf8(compiled::backend),           QString::fromUtf8(compiled::apiUrl),
        QString::fromUtf8(compiled::firebaseProjectId), QString::fromUtf8(compiled::firebaseApiKey),
        QString::fromUtf8(compiled::firebaseAppId),     QString::fromUtf8(compiled::firebaseAuthEmulatorUrl),
        QString::fromUtf8(compiled::publicWebHost),
    };
}

} // namespace core
