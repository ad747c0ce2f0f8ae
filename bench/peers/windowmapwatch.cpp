// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowmapwatch.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <poll.h>

namespace bench {

namespace {

// Both sides must exceed this, so a 16 × 300 window is passed over and a 17 × 17 one counts.
constexpr int stubSize = 16;

} // namespace

struct WindowMapWatch::Connection
{
    xcb_connection_t *x = nullptr;
    xcb_window_t root = 0;
};

WindowMapWatch::WindowMapWatch() : m_connection(std::make_unique<Connection>())
{
    int screenNumber = 0;
    // xcb_connect returns a non-null object even when it fails, so failure is read from
    // xcb_connection_has_error and the destructor still has to disconnect it.
    m_connection->x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection->x))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection->x));
    for (int at = 0; at < screenNumber; ++at)
        xcb_screen_next(&screens);
    m_connection->root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Substructure events on the root report the mapping of its direct children, the top-level
    // windows.
    xcb_change_window_attributes(m_connection->x, m_connection->root, XCB_CW_EVENT_MASK, &mask);
    // Requests are buffered: unflushed, the selection could reach the server after the program's
    // window was mapped, and that event would be missed.
    xcb_flush(m_connection->x);
}

WindowMapWatch::~WindowMapWatch()
{
    if (m_connection->x)
        xcb_disconnect(m_connection->x);
}

bool WindowMapWatch::isConnected() const
{
    return m_connection->x && !xcb_connection_has_error(m_connection->x);
}

bool WindowMapWatch::waitForWindow(QDeadlineTimer deadline)
{
    if (!isConnected())
        return false;
    pollfd watched{xcb_get_file_descriptor(m_connection->x), POLLIN, 0};
    while (!deadline.hasExpired()) {
        // Empty xcb's own queue before polling: waiting for a geometry reply can already have read
        // later events off the socket, and poll would not wake for those.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection->x)) {
            // The top bit only marks an event sent by another client: 0x93 and 0x13 (19) are both
            // a map notification.
            const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
            std::free(event);
            if (!mapped)
                continue;
            // A window destroyed in the meantime gives a null reply, which counts as not real.
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(m_connection->x, xcb_get_geometry(m_connection->x, window), nullptr);
            const bool real = geometry && geometry->width > stubSize && geometry->height > stubSize;
            std::free(geometry);
            if (real)
                return true;
        }
        poll(&watched, 1, int(deadline.remainingTime()));
    }
    return false;
}

} // namespace bench
