// SPDX-License-Identifier: GPL-3.0-or-later
// macOS: Accessibility › Display › Reduce motion, and the notification the workspace posts when a display
// option changes. Written for macOS and not built on the Linux machines the project is tested on: it needs a
// build and a check there.
#include "systemmotion.h"

#import <AppKit/AppKit.h>

namespace host {

namespace {

class MacMotion final : public SystemMotion
{
public:
    MacMotion()
    {
        read();
        NSNotificationCenter *centre = NSWorkspace.sharedWorkspace.notificationCenter;
        m_observer = [centre addObserverForName:NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification
                                         object:nil
                                          queue:NSOperationQueue.mainQueue
                                     usingBlock:^(NSNotification *) { read(); }];
    }
    ~MacMotion() override { [NSWorkspace.sharedWorkspace.notificationCenter removeObserver:m_observer]; }

private:
    void read() { setReduced(NSWorkspace.sharedWorkspace.accessibilityDisplayShouldReduceMotion); }

    id m_observer = nil;
};

} // namespace

std::unique_ptr<SystemMotion> systemMotion()
{
    return std::make_unique<MacMotion>();
}

} // namespace host
