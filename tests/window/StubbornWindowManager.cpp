// A window manager for the window tests that maps a window only at its (DROPS + 1)th map
// request and drops the ones before, as a manager still starting up was seen to do. With a
// huge DROPS it never maps anything. It says so on the root window as managers do
// (_NET_SUPPORTING_WM_CHECK), answers move and resize requests, and prints "ready" once it
// holds the screen.
//
// Usage: stubborn-window-manager DROPS
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The window SDL asks about to know a manager is there, pointing at itself as it should.
void SayManaged(xcb_connection_t* connection, const xcb_screen_t& screen) {
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, screen.root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t supporting = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    for (const xcb_window_t on : {screen.root, check}) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, on, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
    }
    const char name[] = "stubborn";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"), 8,
                        sizeof name - 1, name);
}

// Does what a configure request asks: its values come in the order of their mask bits.
void Configure(xcb_connection_t* connection, const xcb_configure_request_event_t& request) {
    std::uint32_t values[7];
    int count = 0;
    const std::uint16_t mask = request.value_mask;
    if (mask & XCB_CONFIG_WINDOW_X) values[count++] = static_cast<std::uint32_t>(request.x);
    if (mask & XCB_CONFIG_WINDOW_Y) values[count++] = static_cast<std::uint32_t>(request.y);
    if (mask & XCB_CONFIG_WINDOW_WIDTH) values[count++] = request.width;
    if (mask & XCB_CONFIG_WINDOW_HEIGHT) values[count++] = request.height;
    if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[count++] = request.border_width;
    if (mask & XCB_CONFIG_WINDOW_SIBLING) values[count++] = request.sibling;
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values[count++] = request.stack_mode;
    xcb_configure_window(connection, request.window, mask, values);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DROPS\n", argv[0]);
        return 2;
    }
    const long drops = std::strtol(argv[1], nullptr, 10);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "stubborn-window-manager: no X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_screen_t& screen = *screens.data;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_change_window_attributes_checked(connection, screen.root, XCB_CW_EVENT_MASK, &events))) {
        std::free(error);
        std::fprintf(stderr, "stubborn-window-manager: another window manager has the screen\n");
        return 1;
    }
    SayManaged(connection, screen);
    xcb_flush(connection);
    std::puts("ready");
    std::fflush(stdout);

    std::map<xcb_window_t, long> requests;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const auto* request = reinterpret_cast<xcb_map_request_event_t*>(event);
                if (++requests[request->window] > drops) xcb_map_window(connection, request->window);
                break;
            }
            case XCB_CONFIGURE_REQUEST: Configure(connection, *reinterpret_cast<xcb_configure_request_event_t*>(event)); break;
            default: break;
        }
        std::free(event);
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return 0;
}
