// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

namespace host {

/// @brief Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that draws on the CPU:
/// Mesa's llvmpipe, softpipe and swrast, or another "software rasterizer".
bool isSoftwareRasteriser(const QString &renderer);

/// @brief Whether Qt Quick should draw with its software scene graph: yes where the only OpenGL there is
/// draws on the CPU (or there is none), no where a GPU draws, and never when the environment names a backend
/// itself (QT_QUICK_BACKEND, QSG_RHI_BACKEND). Without a GPU device the answer is known; with one,
/// `openGlRenderer` tells, giving GL_RENDERER or nothing when no OpenGL context could be made. It is asked
/// only then: loading an OpenGL driver to ask costs up to a second on a busy machine without a GPU.
bool wantsSoftwareSceneGraph(const QProcessEnvironment &environment, bool gpuDevice,
                             const std::function<std::optional<QString>()> &openGlRenderer);

/// @brief Whether the system has a device a GPU driver draws through: a DRM node, NVIDIA's driver, or WSL's
/// GPU. Without any, OpenGL can only be one of Mesa's software rasterisers.
bool hasGpuDevice();

/// @brief The renderer of an OpenGL context made on the running application's platform, or nothing when the
/// platform cannot make one. Needs the QGuiApplication.
std::optional<QString> probeOpenGlRenderer();

/// @brief Sets Qt Quick's graphics API for every window of the process before the first one is made: the
/// software scene graph where a GPU is missing (see wantsSoftwareSceneGraph), Qt's default otherwise.
void pickSceneGraph();

} // namespace host
