#include "platform/app/WindowMapGuard.h"

#if defined(ENGINE_WITH_XCB)
#include <SDL.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#endif

namespace engine {

#if defined(ENGINE_WITH_XCB)
namespace {

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// xcb hands failed requests back as errors, never to a process-wide handler as Xlib does, so
// a window of another program that goes while it is looked at costs nothing.
template <class T, class Cookie, class GetReply>
Reply<T> Answer(xcb_connection_t* connection, Cookie cookie, GetReply getReply) {
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(getReply(connection, cookie, &error));
    std::free(error);
    return reply;
}

class XConnection {
public:
    XConnection() : m_connection(xcb_connect(nullptr, &m_screenNumber)) {}
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ~XConnection() { xcb_disconnect(m_connection); }

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }

    // This process's top-level windows that are not mapped: SDL names its windows' process
    // in _NET_WM_PID.
    std::vector<xcb_window_t> UnmappedWindowsOfOurs() {
        std::vector<xcb_window_t> found;
        const xcb_window_t root = Root();
        const auto pidAtom = Answer<xcb_intern_atom_reply_t>(
            m_connection, xcb_intern_atom(m_connection, 1, 11, "_NET_WM_PID"), xcb_intern_atom_reply);
        const auto tree = Answer<xcb_query_tree_reply_t>(m_connection, xcb_query_tree(m_connection, root), xcb_query_tree_reply);
        if (!pidAtom || pidAtom->atom == XCB_ATOM_NONE || !tree) return found;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        const auto ourPid = static_cast<std::uint32_t>(::getpid());
        for (int i = 0; i < count; ++i) {
            const xcb_window_t window = children[i];
            const auto pid = Answer<xcb_get_property_reply_t>(
                m_connection, xcb_get_property(m_connection, 0, window, pidAtom->atom, XCB_ATOM_CARDINAL, 0, 1), xcb_get_property_reply);
            if (!pid || pid->format != 32 || xcb_get_property_value_length(pid.get()) != 4) continue;
            std::uint32_t value = 0;
            std::memcpy(&value, xcb_get_property_value(pid.get()), sizeof value);
            if (value != ourPid) continue;
            const auto attributes = Answer<xcb_get_window_attributes_reply_t>(
                m_connection, xcb_get_window_attributes(m_connection, window), xcb_get_window_attributes_reply);
            if (attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED) found.push_back(window);
        }
        return found;
    }

    // Whether a window manager says on the root window that it is there, as SDL asks. Without
    // one SDL gives the window the focus itself once it is mapped, which the server refuses
    // for a window that is not.
    bool ManagerAnnounced() {
        const auto atom = Answer<xcb_intern_atom_reply_t>(
            m_connection, xcb_intern_atom(m_connection, 1, 24, "_NET_SUPPORTING_WM_CHECK"), xcb_intern_atom_reply);
        if (!atom || atom->atom == XCB_ATOM_NONE) return false;
        const auto check = Answer<xcb_get_property_reply_t>(
            m_connection, xcb_get_property(m_connection, 0, Root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), xcb_get_property_reply);
        return check && xcb_get_property_value_length(check.get()) == 4;
    }

    // A fresh map request: with a window manager, it goes to the manager again.
    void AskToMap(xcb_window_t window) { xcb_map_window(m_connection, window); }

    // The event SDL waits for, as the server would send it to SDL's own connection.
    void SayMapped(xcb_window_t window) {
        xcb_map_notify_event_t notify{};
        notify.response_type = XCB_MAP_NOTIFY;
        notify.event = window;
        notify.window = window;
        // An event is sent as 32 bytes, whatever its own size.
        char event[32] = {};
        std::memcpy(event, &notify, sizeof notify);
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
    }

    void Flush() { xcb_flush(m_connection); }

private:
    xcb_window_t Root() const {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
        return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
    }

    int m_screenNumber = 0;
    xcb_connection_t* m_connection;
};

}  // namespace
#endif

WindowMapGuard::WindowMapGuard(std::chrono::milliseconds patience) : m_patience(patience) {
#if defined(ENGINE_WITH_XCB)
    if (OnX11()) m_thread = std::thread([this] { Watch(); });
#endif
}

WindowMapGuard::~WindowMapGuard() { Finish(); }

MapWait WindowMapGuard::Finish() {
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    return m_outcome;
}

bool WindowMapGuard::Outwaited() {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, m_patience, [this] { return m_finished; });
}

void WindowMapGuard::Watch() {
#if defined(ENGINE_WITH_XCB)
    // Looked for at every patience's end, not once: on a loaded machine SDL may not have made
    // the window yet when the first runs out, and a window made again for OpenGL is a new one.
    std::optional<XConnection> x;
    std::vector<xcb_window_t> asked;
    while (Outwaited()) {
        if (!x) x.emplace();
        if (!x->ok()) return;
        MapWait did = MapWait::Shown;
        for (const xcb_window_t window : x->UnmappedWindowsOfOurs()) {
            if (std::find(asked.begin(), asked.end(), window) == asked.end()) {
                x->AskToMap(window);
                asked.push_back(window);
                did = std::max(did, MapWait::AskedAgain);
            } else if (x->ManagerAnnounced()) {
                x->SayMapped(window);
                did = MapWait::GoneOnUnseen;
            }
        }
        x->Flush();
        std::lock_guard lock(m_mutex);
        m_outcome = std::max(m_outcome, did);
    }
#endif
}

}  // namespace engine
