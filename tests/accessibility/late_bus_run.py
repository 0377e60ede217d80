#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""A screen reader is running before the program starts, and the desktop is
slow to tell the program where the accessibility bus is.

Qt asks the session bus for the accessibility bus's address and turns its
accessibility on with the answer; on a busy machine the answer can come after
the first window was shown and activated. Here the session bus the program
sees is one of our own, whose org.a11y.Bus holds the answer back until the
program's first window is active and the program has handled that (it
answered a _NET_WM_PING sent afterwards). A listener on the real
accessibility bus, registered before the program started, must then be told
that the window was activated and which control has the focus, as a screen
reader is when the answer comes in time.

  late_bus_run.py PROGRAM
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
from Xlib import X, display, protocol  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_run as kb  # noqa: E402

TIMEOUT = 30.0
BUS_INTERFACE = """<node><interface name="org.a11y.Bus">
  <method name="GetAddress"><arg type="s" direction="out"/></method>
</interface></node>"""
Failure = kb.Failure


def wait_for(what, condition):
    return kb.poll(what, condition, TIMEOUT)


def real_address():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)

    def ask():
        try:
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()[0]
        except GLib.Error:
            return None
    return wait_for("the accessibility bus", ask)


class SlowBus:
    """A session bus of our own whose org.a11y.Bus answers when told to."""

    def __init__(self):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       stdout=subprocess.PIPE, text=True)
        self.address = self.daemon.stdout.readline().strip()
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.asked = []
        interface = Gio.DBusNodeInfo.new_for_xml(BUS_INTERFACE).interfaces[0]
        self.connection.register_object("/org/a11y/bus", interface, self.on_call, None, None)
        self.connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", 4)),
                                  GLib.VariantType.new("(u)"), Gio.DBusCallFlags.NONE, 5000, None)

    def on_call(self, connection, sender, path, interface, method, parameters, invocation):
        self.asked.append(invocation)

    def answer(self, address):
        for invocation in self.asked:
            invocation.return_value(GLib.Variant("(s)", (address,)))
        self.asked = []
        self.connection.flush_sync(None)

    def close(self):
        self.daemon.terminate()
        self.daemon.wait()


class Screen:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)

    def atom(self, name):
        return self.display.intern_atom(name)

    def active_window_of(self, pid):
        active = self.root.get_full_property(self.atom("_NET_ACTIVE_WINDOW"), X.AnyPropertyType)
        if not active or not len(active.value) or not active.value[0]:
            return None
        window = self.display.create_resource_object("window", active.value[0])
        owner = window.get_full_property(self.atom("_NET_WM_PID"), X.AnyPropertyType)
        return window if owner and len(owner.value) and owner.value[0] == pid else None

    def ping(self, window):
        """Sends _NET_WM_PING; answers a function that tells whether the reply came."""
        ping = self.atom("_NET_WM_PING")
        stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
        window.send_event(protocol.event.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                                       data=(32, [ping, stamp, window.id, 0, 0])),
                          event_mask=0)
        self.display.flush()

        def answered():
            while self.display.pending_events():
                event = self.display.next_event()
                if (event.type == X.ClientMessage and event.client_type == self.atom("WM_PROTOCOLS")
                        and event.data[1][0] == ping and event.data[1][1] == stamp):
                    return True
            return False
        return answered


def main():
    path = sys.argv[1]
    address = real_address()
    Atspi.init()
    told = []

    def on_event(event):
        try:
            if event.source.get_process_id() == program.pid:
                told.append((event.type, event.source.get_role_name(), event.source.get_name()))
        except (GLib.Error, NameError):
            pass
    listener = Atspi.EventListener.new(on_event)
    for kind in ("window:activate", "focus:"):
        listener.register(kind)

    bus = SlowBus()
    screen = Screen()
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb")
    env.pop("AT_SPI_BUS_ADDRESS", None)
    program = subprocess.Popen([path], env=env)
    try:
        wait_for("the program to ask where the accessibility bus is", lambda: bus.asked or program.poll() is not None)
        window = wait_for("the first window active", lambda: screen.active_window_of(program.pid))
        wait_for("the program to answer a ping after its window became active", screen.ping(window))
        if told:
            raise Failure("told before its bus was known: %s" % told)
        bus.answer(address)
        wait_for("the window's activation and the focus told over the bus",
                 lambda: any(t[0].startswith("window:activate") for t in told)
                 and any(t[0].startswith("focus") for t in told))
        print("told after the late answer: %s" % told)
    finally:
        program.terminate()
        program.wait()
        bus.close()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
