# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""The X11 desktop as another client sees it, and the programs run on it.

A program is started as a user starts it and then handled only from outside:
key and mouse events through XTest (xdotool), windows read, unmapped,
destroyed and pinged through the X server, the clipboard owned (python3-xlib),
windows closed and minimised through the window manager (wmctrl). What the program's windows
are and where their controls lie comes from the facts the build prints from
the program's own tables (program_facts), never from a copy here.
"""

import json
import os
import select
import subprocess
import tempfile
import threading
import time

from Xlib import X, Xatom, display, error, protocol
from Xlib.protocol import request


class Failure(Exception):
    pass


def wait_until(what, condition, timeout=20.0, step=0.05):
    """Polls condition until it answers something true; fails with what."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(step)


def stays(what, condition, seconds=1.5, step=0.05):
    """Fails if condition stops holding within seconds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise Failure(what)
        time.sleep(step)


class Desktop:
    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        self.atom = lambda name: self.display.intern_atom(name)
        # Qt answers a ping to whoever selects StructureNotify on the root.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)

    def sync(self):
        self.display.sync()

    def _property(self, window, name, kind=X.AnyPropertyType):
        try:
            reply = window.get_full_property(self.atom(name), kind)
        except error.XError:
            return None
        return reply.value if reply else None

    def clients(self):
        """Windows the window manager manages: mapped or minimised."""
        value = self._property(self.root, "_NET_CLIENT_LIST")
        return [self.display.create_resource_object("window", w) for w in (value or [])]

    def pid_of(self, window):
        value = self._property(window, "_NET_WM_PID")
        return value[0] if value is not None and len(value) else None

    def title_of(self, window):
        value = self._property(window, "_NET_WM_NAME")
        if value is None:
            return None
        return value.decode("utf-8") if isinstance(value, bytes) else str(value)

    def windows_of(self, pid):
        """Title -> window of the managed windows of a process."""
        found = {}
        for window in self.clients():
            if self.pid_of(window) == pid:
                title = self.title_of(window)
                if title is not None:
                    found[title] = window
        return found

    def exists(self, window):
        try:
            window.get_attributes()
            return True
        except error.XError:
            return False

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def iconic(self, window):
        value = self._property(window, "WM_STATE")
        return value is not None and len(value) > 0 and value[0] == 3

    def active(self):
        value = self._property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value is not None and len(value) else None

    def ping(self, window, timeout=2.0):
        """True when the window's client answers _NET_WM_PING in time."""
        ping = self.atom("_NET_WM_PING")
        stamp = int(time.monotonic() * 1000) & 0x7FFFFFFF
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [ping, stamp, window.id, 0, 0]))
        window.send_event(event, event_mask=0)
        self.display.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == self.atom("WM_PROTOCOLS")
                        and answer.data[1][0] == ping and answer.data[1][1] == stamp):
                    return True
            time.sleep(0.02)
        return False

    def on_top_level(self):
        """The windows mapped straight on the root: the window manager's
        frames and its menus (openbox maps a menu there as a window of its
        own, no client's)."""
        found = set()
        for child in self.root.query_tree().children:
            try:
                if child.get_attributes().map_state == X.IsViewable:
                    found.add(child.id)
            except error.XError:
                continue
        return found

    def frame_extents(self, window):
        value = self._property(window, "_NET_FRAME_EXTENTS")
        return list(value) if value is not None and len(value) == 4 else [0, 0, 0, 0]

    def origin(self, window):
        """Top-left of the window's client area on the screen."""
        translated = window.translate_coords(self.root, 0, 0)
        return -translated.x, -translated.y


def xdotool(*arguments, timeout=20):
    subprocess.run(["xdotool", *map(str, arguments)], check=True, timeout=timeout,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wmctrl(*arguments):
    subprocess.run(["wmctrl", *map(str, arguments)], check=False, timeout=20,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Facts:
    """A program's windows, controls and answer key, from its own tables."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            self.data = json.load(file)
        self.windows = self.data["windows"]
        self.questions = self.data["questions"]

    def window(self, name):
        return next(w for w in self.windows if w["name"] == name)

    def control(self, window, name):
        return next(c for c in self.window(window)["controls"] if c["name"] == name)

    def title(self, name):
        return self.window(name)["title"]

    @property
    def main(self):
        return self.windows[0]

    @property
    def result(self):
        return self.windows[-1]


class Program:
    """One run of a program, its standard error kept in a file."""

    def __init__(self, path, facts, desktop, environment=None, unset=(), arguments=(), close_descriptor=None):
        self.facts = facts
        self.desktop = desktop
        self.log = tempfile.NamedTemporaryFile(prefix="outside-", suffix=".log", delete=False)
        env = dict(os.environ)
        for name in unset:
            env.pop(name, None)
        env.update(environment or {})

        def closing():
            if close_descriptor is not None:
                os.close(close_descriptor)
        self.process = subprocess.Popen([path, *arguments], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.log,
                                        preexec_fn=closing, start_new_session=True)
        self.pid = self.process.pid

    def said(self):
        with open(self.log.name, encoding="utf-8", errors="replace") as file:
            return file.read()

    def windows(self):
        return self.desktop.windows_of(self.pid)

    def window(self, name, timeout=30.0):
        title = self.facts.title(name)
        return wait_until("window %s (%s) of pid %d; it said: %s" % (name, title, self.pid, self.said()[-400:]),
                          lambda: self.windows().get(title), timeout)

    def shown(self, name):
        window = self.windows().get(self.facts.title(name))
        return window is not None and self.desktop.viewable(window)

    def activate(self, window):
        xdotool("windowactivate", "--sync", window.id)
        wait_until("window 0x%x active" % window.id, lambda: self.desktop.active() == window.id, 10)

    def click(self, window_name, control, x=None, y=None, button=1):
        """Clicks a control (its middle, or x, y inside it) of a window."""
        window = self.window(window_name)
        self.activate(window)
        bounds = control if isinstance(control, dict) else self.facts.control(window_name, control)
        left = bounds["left"] + (bounds["width"] // 2 if x is None else x)
        top = bounds["top"] + (bounds["height"] // 2 if y is None else y)
        xdotool("mousemove", "--window", window.id, left, top)
        xdotool("click", button)

    def press_button(self, window_name):
        self.click(window_name, "Button1")

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=20.0):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("pid %d did not end; it said: %s" % (self.pid, self.said()[-400:]))

    def close_main(self):
        if self.alive():
            wmctrl("-ic", hex(self.window(self.facts.main["name"]).id))
        return self.wait_exit()

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait()
        os.unlink(self.log.name)


class ClipboardOwner:
    """Owns the clipboard with data of one type, on a connection of its own,
    and notes every request it serves, so that a paste is known to have
    taken what it asked for. With answers=False it owns and never answers,
    as a hung program would."""

    def __init__(self, data, target="UTF8_STRING", answers=True):
        self.display = display.Display()
        self.data = data
        self.answers = answers
        self.served = []
        self.atom = lambda name: self.display.intern_atom(name)
        self.clipboard = self.atom("CLIPBOARD")
        self.target = self.atom(target)
        self.target_name = target
        root = self.display.screen().root
        self.window = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.window.set_selection_owner(self.clipboard, X.CurrentTime)
        self.display.sync()
        if self.display.get_selection_owner(self.clipboard) != self.window:
            raise Failure("could not own the clipboard")
        self.running = True
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while self.running:
            readable, _, _ = select.select([self.display.fileno()], [], [], 0.05)
            if readable or self.display.pending_events():
                self._answer_pending()
        # Give the clipboard up first, then answer what was asked before:
        # a request sent to an owner that then goes away unanswered holds a
        # Qt program's paste, and the program with it, for seconds.
        request.SetSelectionOwner(display=self.display.display, window=X.NONE,
                                  selection=self.clipboard, time=X.CurrentTime)
        self.display.sync()
        self._answer_pending()

    def _answer_pending(self):
        targets = self.atom("TARGETS")
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type != X.SelectionRequest or not self.answers:
                continue
            property_ = event.property or event.target
            if event.target == targets:
                event.requestor.change_property(property_, Xatom.ATOM, 32, [targets, self.target])
            elif event.target == self.target:
                event.requestor.change_property(property_, self.target, 8, self.data)
            else:
                property_ = X.NONE
            notify = protocol.event.SelectionNotify(
                time=event.time, requestor=event.requestor, selection=event.selection,
                target=event.target, property=property_)
            event.requestor.send_event(notify)
            self.display.flush()
            self.served.append(self.display.get_atom_name(event.target))

    def wait_served(self, target=None, timeout=10.0):
        """Waits until a request (for target, or any) has been answered."""
        wanted = target or self.target_name
        wait_until("the clipboard asked for " + wanted, lambda: wanted in self.served, timeout)

    def release(self):
        self.running = False
        self.thread.join()
        self.display.close()
