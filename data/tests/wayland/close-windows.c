// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

/* A weston module for the Wayland test: on SIGUSR2 it asks every client
 * window to close, as a click on its close button would (xdg_toplevel.close).
 * Weston's headless backend has no input devices, so nothing else can close
 * a window there and let the test see the program end by itself.
 *
 *   weston --backend=headless-backend.so --modules=/path/to/close-windows.so
 */
#include <signal.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <wayland-server-core.h>

int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

static int close_every_window(int signal_number, void* data)
{
    struct weston_compositor* compositor = data;
    struct weston_view* view;
    (void)signal_number;
    wl_list_for_each(view, &compositor->view_list, link)
    {
        struct weston_desktop_surface* window = weston_surface_get_desktop_surface(view->surface);
        if (window != NULL) {
            weston_desktop_surface_close(window);
        }
    }
    return 0;
}

int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
    (void)argc;
    (void)argv;
    return wl_event_loop_add_signal(loop, SIGUSR2, close_every_window, compositor) != NULL ? 0 : -1;
}
