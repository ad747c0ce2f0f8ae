// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scenegraphchoice.h"

#include <QDir>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace host {

bool isSoftwareRasteriser(const QString &renderer)
{
    static const char *const rasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    for (const char *name : rasterisers) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool wantsSoftwareSceneGraph(const QProcessEnvironment &environment, bool gpuDevice,
                             const std::function<std::optional<QString>()> &openGlRenderer)
{
    // A backend named by hand is a person's decision (or a test's), not ours to second-guess.
    for (const char *name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return false;
    }
    if (!gpuDevice)
        return true;
    // A GPU may still not be the one drawing (Xvfb or a remote desktop on a machine with one): ask OpenGL.
    // Without any OpenGL, Qt Quick's default renderer could not start at all.
    const std::optional<QString> renderer = openGlRenderer();
    return !renderer || isSoftwareRasteriser(*renderer);
}

bool hasGpuDevice()
{
    if (!QDir(QStringLiteral("/dev/dri"))
             .entryList({QStringLiteral("card*"), QStringLiteral("renderD*")}, QDir::System)
             .isEmpty())
        return true;
    return QFileInfo::exists(QStringLiteral("/dev/nvidiactl")) || QFileInfo::exists(QStringLiteral("/dev/dxg"));
}

std::optional<QString> probeOpenGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = QString::fromLatin1(name ? name : "");
    context.doneCurrent();
    return renderer;
}

void pickSceneGraph()
{
#if defined(Q_OS_WIN) || defined(Q_OS_APPLE)
    // There Qt Quick draws with Direct3D or Metal, whose own fallbacks serve a machine without a GPU.
    return;
#else
    if (wantsSoftwareSceneGraph(QProcessEnvironment::systemEnvironment(), hasGpuDevice(), probeOpenGlRenderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#endif
}

} // namespace host
