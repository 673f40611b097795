// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Starts a program on the X display and reports two figures of its start:
// the time from just before exec to the first painting into its window, and
// its peak resident memory. It watches the root window from outside, so the
// program is measured as it is, with nothing of its own changed: the map of
// its first top-level window comes from SubstructureNotify, the first
// drawing after it from the DAMAGE extension, which reports drawing into any
// window below the root. Once painted, the program runs on for a settle
// time, then is asked to close as a window manager would (WM_DELETE_WINDOW);
// its peak memory comes from wait4.
//
//   kelvora_first_paint_probe [--settle MS] PROGRAM [ARGUMENT...]
//
// Prints "first_paint_ms=... map_ms=... max_rss_kib=... exit=...".
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

// Waits up to timeout for an X event; nullptr when none came.
std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> NextEvent(
    xcb_connection_t* connection, std::chrono::milliseconds timeout)
{
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
        xcb_poll_for_event(connection), &std::free);
    if (!event) {
        pollfd descriptor { xcb_get_file_descriptor(connection), POLLIN, 0 };
        if (poll(&descriptor, 1, static_cast<int>(timeout.count())) > 0) {
            event.reset(xcb_poll_for_event(connection));
        }
    }
    return event;
}

void AskToClose(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(
        connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Waits for the child to end, killing it after timeout; its exit status and
// peak resident memory in KiB.
std::pair<int, long> Reap(pid_t child, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    rusage usage {};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return { code, usage.ru_maxrss };
}

} // namespace

int main(int argc, char* argv[])
{
    int first = 1;
    long settleMs = 500;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::atol(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(
            stderr, "usage: kelvora_first_paint_probe [--settle MS] PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "first-paint: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "first-paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_damage_create(
        connection, xcb_generate_id(connection), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Round trip, so that the server watches before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }

    std::optional<xcb_window_t> window;
    double mapMs = -1;
    double paintMs = -1;
    const auto giveUp = start + std::chrono::seconds(20);
    const uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    while (paintMs < 0 && Clock::now() < giveUp) {
        const auto event = NextEvent(connection, std::chrono::milliseconds(50));
        if (!event) {
            if (xcb_connection_has_error(connection) != 0) {
                break;
            }
            continue;
        }
        const uint8_t type = event->response_type & 0x7FU;
        if (type == XCB_MAP_NOTIFY && !window) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->event == root && map->override_redirect == 0) {
                window = map->window;
                mapMs = MillisecondsSince(start);
            }
        } else if (type == damageNotify && window) {
            paintMs = MillisecondsSince(start);
        }
    }

    if (window) {
        const auto settleEnd = Clock::now() + std::chrono::milliseconds(settleMs);
        while (Clock::now() < settleEnd) {
            (void)NextEvent(connection, std::chrono::milliseconds(20));
        }
        AskToClose(connection, *window);
    } else {
        kill(child, SIGTERM);
    }
    const auto [code, maxRss] = Reap(child, std::chrono::seconds(5));
    xcb_disconnect(connection);

    std::printf(
        "first_paint_ms=%.2f map_ms=%.2f max_rss_kib=%ld exit=%d\n", paintMs, mapMs, maxRss, code);
    return paintMs < 0 ? 1 : 0;
}
