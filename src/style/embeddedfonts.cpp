// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/embeddedfonts.h"

#include "style/programpages.h"
#include "style/theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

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
    for (const char *file : fontFiles) {
        // Registered by name, a face is read into memory once when registered and again when first drawn.
        // Its bytes in the program serve both times instead; a compressed build is unpacked once.
        const QResource face(QString::fromLatin1(file));
        const QByteArray data = face.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()), face.size())
                                    : face.uncompressedData();
        QFontDatabase::addApplicationFontFromData(data);
    }
    // Registering a face has fontconfig read its tables (its characters, advances and names); the pages read,
    // and those the kernel maps around them, stayed resident for the session, every face whole, even the faces
    // no page draws. Handed back after the last registration, since reading one face brings in its neighbours'
    // pages too; a face is read again from the program file when first drawn.
    for (const char *file : fontFiles) {
        const QResource face(QString::fromLatin1(file));
        if (face.compressionAlgorithm() == QResource::NoCompression)
            handBackFilePages(face.data(), face.size());
    }
    QGuiApplication::setFont(Theme::instance()->type().body);
}

} // namespace style
