// SPDX-License-Identifier: GPL-3.0-or-later
#include "stills.h"

#include "host/linkopener.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"

#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace stills {

namespace {

// Holds the pointer passed to the constructor, not a copy, so that string has to live as long as
// messages are printed.
const char *toolName = "stills";

/// The browser stays closed: nothing in a shot opens a link.
class NoBrowser final : public host::LinkOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

/// Set before the application exists: Qt reads them as it starts.
int &prepared(int &argc)
{
    // A platform already named in the environment wins over the offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    return argc;
}

} // namespace

// Members are initialised in declaration order, so prepared() runs before the application is built
// and the desktop host comes after it. The folder is read last, when Qt has already taken its own
// options out of argc and argv.
StillsApplication::StillsApplication(int &argc, char **argv, const char *tool)
    : m_application(prepared(argc), argv), m_desktop(QStringLiteral("orvane.example"), std::make_unique<NoBrowser>()),
      m_folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots"))
{
    toolName = tool;
    style::registerFonts();
    style::Theme::instance()->setReducedMotion(true);
    host::DesktopHost::setInstance(&m_desktop);
}

StillsApplication::~StillsApplication()
{
    // The members are destroyed after this body, so the shared pointer is cleared while the host
    // still exists.
    host::DesktopHost::setInstance(nullptr);
}

std::optional<QDir> StillsApplication::outputFolder() const
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(m_folder)) {
        std::fprintf(stderr, "%s: cannot create %s\n", toolName, qPrintable(m_folder));
        return std::nullopt;
    }
    return QDir(m_folder);
}

void settle(int milliseconds)
{
    // The nested loop keeps delivering events for the full time; it neither ends early nor checks
    // that work has finished.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QQuickWindow &window, const QDir &out, const QString &name, const QString &note)
{
    const QString file = out.filePath(name + QStringLiteral(".png"));
    // The file suffix selects the PNG format. An empty grab fails here just like an unwritable
    // path.
    if (!window.grabWindow().save(file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", toolName, qPrintable(file));
        return false;
    }
    if (note.isEmpty())
        std::printf("%s: %s\n", toolName, qPrintable(file));
    else
        std::printf("%s: %s (%s)\n", toolName, qPrintable(file), qPrintable(note));
    return true;
}

} // namespace stills
