// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>

#include <memory>

namespace bench {

/// @brief Tells when another program puts a window on the X display: the first top-level window larger than
/// a stub (Qt maps 1 × 1 helper windows) mapped after the watch began. Without a window manager, mapping is
/// what puts a window on screen; the program paints it right after.
class WindowMapWatch
{
public:
    WindowMapWatch();
    ~WindowMapWatch();

    bool isConnected() const;
    /// @brief Waits for such a window; false when none came before the deadline.
    bool waitForWindow(QDeadlineTimer deadline);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace bench
