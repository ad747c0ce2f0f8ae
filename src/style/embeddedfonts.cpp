// SPDX-License-Identifier: GPL-3.0-or-later
#include "embeddedfonts.h"

#include "theme.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <array>

namespace style {

namespace {

// One static file per weight, Latin, normal style only: no italics are drawn anywhere, and Qt must never
// have to synthesise a weight.
constexpr std::array fontFiles{
    ":/fonts/DMSans-Regular.ttf",    ":/fonts/DMSans-Medium.ttf",    ":/fonts/DMSans-SemiBold.ttf",
    ":/fonts/DMSans-Bold.ttf",       ":/fonts/Manrope-SemiBold.ttf", ":/fonts/Manrope-Bold.ttf",
    ":/fonts/Manrope-ExtraBold.ttf",
};

} // namespace

void registerFonts()
{
    for (const char *file : fontFiles)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    QGuiApplication::setFont(Theme::instance()->type().body);
}

} // namespace style
