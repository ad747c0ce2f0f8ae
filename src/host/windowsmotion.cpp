// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: "Show animations in Windows" is the client-area animation setting; Windows announces a change of
// it to every top-level window with WM_SETTINGCHANGE. Written for Windows and not built on the Linux machines
// the project is tested on: it needs a build and a check there.
#include "host/systemmotion.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <qt_windows.h>

namespace host {

namespace {

class WindowsMotion final : public SystemMotion, public QAbstractNativeEventFilter
{
public:
    WindowsMotion()
    {
        read();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowsMotion() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->wParam == SPI_SETCLIENTAREAANIMATION)
            read();
        return false;
    }

private:
    void read()
    {
        BOOL animations = TRUE;
        if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
            setReduced(!animations);
    }
};

} // namespace

std::unique_ptr<SystemMotion> systemMotion()
{
    return std::make_unique<WindowsMotion>();
}

} // namespace host
