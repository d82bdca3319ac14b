/*
 * Asks the X server directly over the toolkit's XCB connection, which is null off X11 and then
 * makes every query answer nothing. Frame margins come from the window's _NET_FRAME_EXTENTS
 * property, asked of the window manager and polled for when it is absent. The client rectangle is
 * read only for a created, viewable window.
 */
#include "platform/widgets/windowframe.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// How long the window manager gets to tell a frame before the window shows.
constexpr int kFrameAnswerMs = 300;

struct FreeReply
{
    // XCB replies are allocated with malloc and owned by the caller, so Reply frees them with
    // free.
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // The length of 4 counts 32-bit values; anything but exactly 16 bytes of CARDINAL counts as no
    // answer.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // A property of 2, 2, 28, 2 gives left 2, top 28, right 2, bottom 2, since QMargins takes top
    // before right.
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

} // namespace

bool WindowSystemTellsGeometry()
{
    return connection() != nullptr;
}

std::optional<QMargins> WindowFrameMargins(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->isWindow())
        return std::nullopt;
    // winId() creates the native window when there is none, so a window never shown still has an
    // id to ask about.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (std::optional<QMargins> known = frameExtents(c, id, extents))
        return known;
    // Not framed yet: the manager tells the frame it would give on request.
    xcb_client_message_event_t request;
    std::memset(&request, 0, sizeof request);
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with the substructure masks, the form in which a window manager
    // receives such client messages.
    xcb_send_event(c, 0, rootOf(c, id), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(c);
    // The toolkit reads the connection's events itself, so the answer (a
    // property on the window) is looked for rather than waited on.
    const QDeadlineTimer deadline(kFrameAnswerMs);
    while (!deadline.hasExpired()) {
        if (std::optional<QMargins> told = frameExtents(c, id, extents))
            return told;
        QThread::msleep(2);
    }
    return std::nullopt;
}

std::optional<QRect> ServerClientRect(QWidget *window)
{
    xcb_connection_t *c = connection();
    // Unlike WindowFrameMargins, a window with no native window yet is refused, so winId() below
    // never creates one.
    if (!c || !window || !window->isWindow() || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    // The geometry's position is relative to the parent, the frame once reparented, so the origin
    // is translated to the root: a client at (5, 25) in a frame at (100, 50) comes out at (105,
    // 75).
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const xcb_window_t root = rootOf(c, id);
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!geometry || !at)
        return std::nullopt;
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}
