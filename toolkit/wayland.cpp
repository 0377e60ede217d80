// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "wayland.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>

// Qt 6.4's Wayland platform reads the connection on two threads of its own:
// one for the main event queue, one for the windows' frame callbacks. The
// main queue's thread has the window's thread prepare each of its reads
// (wl_display_prepare_read, on every wake-up of the event loop) and then
// wakes to poll. Told to stop while such a wake-up is still on its way, it
// ends without reading or cancelling, and libwayland goes on counting a
// reader that will never read. The frame thread's next read of the shared
// socket then waits for that reader for ever, and Qt's closing waits for the
// frame thread: the window is gone, but the program never ends. Seen about
// once in 1200 closings on a busy machine.
//
// libwayland lets a read through only when every prepared reader has read or
// cancelled. So one round trip of our own, on a queue of our own, from the
// window's thread, returns only after the main queue's thread has used the
// read prepared for it. Nothing prepares another one after that: the event
// loop has ended, and only its wake-ups prepare reads. Qt then stops that
// thread while it waits to be handed a read, and it ends cleanly.
//
// The few libwayland calls are looked up in the copy Qt's platform plugin
// has loaded, so that the programs link nothing of Wayland's themselves.

namespace wayland {

namespace {

struct Display;
struct Queue;

using CreateQueue = Queue *(*)(Display *);
using RoundTripQueue = int (*)(Display *, Queue *);
using DestroyQueue = void (*)(Queue *);

} // namespace

void SettleReadersBeforeClosing()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display =
        static_cast<Display *>(native ? native->nativeResourceForIntegration("wl_display") : nullptr);
    if (!display)
        return;
    // Already loaded with the plugin: RTLD_NOLOAD only finds it.
    void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    const auto createQueue = reinterpret_cast<CreateQueue>(dlsym(library, "wl_display_create_queue"));
    const auto roundTrip = reinterpret_cast<RoundTripQueue>(dlsym(library, "wl_display_roundtrip_queue"));
    const auto destroyQueue = reinterpret_cast<DestroyQueue>(dlsym(library, "wl_event_queue_destroy"));
    if (createQueue && roundTrip && destroyQueue) {
        if (Queue *queue = createQueue(display)) {
            // A connection already broken answers at once, with an error
            // that Qt's closing meets as well.
            roundTrip(display, queue);
            destroyQueue(queue);
        }
    }
    dlclose(library);
}

} // namespace wayland
