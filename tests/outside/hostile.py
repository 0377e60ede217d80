# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""What a broken desktop or a hostile pupil does to a program from outside.

    hostile.py CASE PROGRAM FACTS

runs one case against the program on the current X11 display (with a window
manager): streams, withdrawn, minimised, leftovers, environment, closing.
Each case fails with a line that says what went wrong.
"""

import os
import re
import subprocess
import sys
import tempfile

from desktop import ClipboardOwner, Desktop, Facts, Failure, Program, stays, wait_until, wmctrl, xdotool


def chain(program, count):
    """Presses Button1 from the main window on until count windows show."""
    names = [w["name"] for w in program.facts.windows]
    program.window(names[0])
    for i in range(1, count):
        program.press_button(names[i - 1])
        program.window(names[i])
    return names[:count]


def streams(path, facts, desktop):
    """Started with 0, 1 or 2 closed (and Qt with something to warn about),
    the program still comes up, answers and ends on its close box."""
    for closed in (0, 1, 2):
        program = Program(path, facts, desktop, unset=("XDG_RUNTIME_DIR",), close_descriptor=closed)
        try:
            window = program.window(facts.main["name"])
            if not desktop.ping(window):
                raise Failure("descriptor %d closed: the window does not answer" % closed)
            names = chain(program, 2)
            if not program.shown(names[1]):
                raise Failure("descriptor %d closed: the second window is not shown" % closed)
            code = program.close_main()
            if code != 0:
                raise Failure("descriptor %d closed: ended with %d" % (closed, code))
        finally:
            program.kill()


def withdrawn(path, facts, desktop):
    """A window another client unmapped or destroyed comes back on its
    button; the main window destroyed ends the program with 0."""
    program = Program(path, facts, desktop)
    try:
        main, second = chain(program, 2)
        for how in ("unmap", "destroy"):
            window = program.window(second)
            getattr(window, how)()
            desktop.sync()
            wait_until("%s of %s to take" % (how, second), lambda: facts.title(second) not in program.windows())
            program.press_button(main)
            wait_until("%s shown again after %s" % (second, how), lambda: program.shown(second), 15)
            if not desktop.ping(program.window(second)):
                raise Failure("%s does not answer after %s" % (second, how))
        program.window(main).destroy()
        desktop.sync()
        code = program.wait_exit(15)
        if code != 0:
            raise Failure("main window destroyed: ended with %d" % code)
    finally:
        program.kill()


def minimised(path, facts, desktop):
    """Restoring the main window brings back exactly the windows that went
    down with it and were not closed meanwhile."""
    program = Program(path, facts, desktop)
    try:
        main, second, third = chain(program, 3)
        windows = {name: program.window(name) for name in (main, second, third)}
        xdotool("windowminimize", "--sync", windows[main].id)
        for name in (second, third):
            wait_until(name + " minimised with the main window", lambda n=name: desktop.iconic(windows[n]))
        wmctrl("-ic", hex(windows[second].id))
        wait_until(second + " closed while down", lambda: facts.title(second) not in program.windows())
        wmctrl("-ia", hex(windows[main].id))
        wait_until("main window restored", lambda: program.shown(main))
        wait_until(third + " restored", lambda: program.shown(third))
        stays(second + " came back by itself", lambda: facts.title(second) not in program.windows())
        # It still comes back on its button, and normal.
        program.press_button(main)
        wait_until(second + " on its button", lambda: program.shown(second))
        if program.close_main() != 0:
            raise Failure("did not end with 0")
    finally:
        program.kill()


HELPERS = ("dbus-daemon", "dbus-launch", "at-spi-bus-laun", "at-spi2-registr")


def helper_processes():
    found = set()
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/comm" % entry) as file:
                    if file.read().strip() in HELPERS:
                        found.add(int(entry))
            except OSError:
                pass
    return found


def leftovers(path, facts, desktop):
    """With no session bus the program starts nothing that outlives it."""
    before = helper_processes()
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        program = Program(path, facts, desktop, environment={"XDG_RUNTIME_DIR": runtime},
                          unset=("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"))
        try:
            chain(program, 2)
            if program.close_main() != 0:
                raise Failure("did not end with 0")
        finally:
            program.kill()
    # A bus the program started may still be on its way out: what is still
    # there when it had ample time to go is left over.
    try:
        wait_until("the program's helpers gone", lambda: not (helper_processes() - before), 10)
    except Failure:
        pass
    left = helper_processes() - before
    if left:
        names = []
        for pid in sorted(left):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as file:
                    names.append(file.read().replace(b"\0", b" ").decode(errors="replace").strip())
            except OSError:
                pass
        for pid in left:
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        raise Failure("left running: " + "; ".join(names))



def refused(path, facts, desktop, what, line_pattern, **how):
    program = Program(path, facts, desktop, **how)
    try:
        code = program.wait_exit(30)
        said = program.said()
        if code != 1:
            raise Failure("%s: ended with %d, said: %s" % (what, code, said))
        lines = said.strip().splitlines()
        if len(lines) != 1 or not re.search(line_pattern, lines[0]):
            raise Failure("%s: expected one line matching %r, got: %r" % (what, line_pattern, said))
    finally:
        program.kill()


def environment(path, facts, desktop):
    """Values Qt does not survive get a clear word instead."""
    main = facts.main
    size = (main["clientWidth"], main["clientHeight"])
    for factor in ("-1", "0", "nan", "inf", "1e308", "0.0001", "100", "abc"):
        program = Program(path, facts, desktop, environment={"QT_SCALE_FACTOR": factor})
        try:
            window = program.window(main["name"])
            geometry = window.get_geometry()
            if (geometry.width, geometry.height) != size:
                raise Failure("QT_SCALE_FACTOR=%s: window %dx%d, not %dx%d"
                              % (factor, geometry.width, geometry.height, *size))
            if "ignoring QT_SCALE_FACTOR=" + factor not in program.said():
                raise Failure("QT_SCALE_FACTOR=%s: no warning; said: %s" % (factor, program.said()))
            if program.close_main() != 0:
                raise Failure("QT_SCALE_FACTOR=%s: did not end with 0" % factor)
        finally:
            program.kill()
    # A usable factor is kept, and said nothing about.
    program = Program(path, facts, desktop, environment={"QT_SCALE_FACTOR": "2"})
    try:
        geometry = program.window(main["name"]).get_geometry()
        if (geometry.width, geometry.height) != (2 * size[0], 2 * size[1]):
            raise Failure("QT_SCALE_FACTOR=2: window %dx%d" % (geometry.width, geometry.height))
        if "QT_SCALE_FACTOR" in program.said():
            raise Failure("QT_SCALE_FACTOR=2 warned about: " + program.said())
        program.close_main()
    finally:
        program.kill()

    for geometry in ("99999x99999", "640x99999+0+0"):
        refused(path, facts, desktop, "-geometry " + geometry, r"-geometry", arguments=("-geometry", geometry))
    refused(path, facts, desktop, "linuxfb", r"linuxfb", environment={"QT_QPA_PLATFORM": "linuxfb"})

    # A screen of 8-bit colour, on a display of its own.
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "640x480x8", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("the 8-bit screen did not start")
            number += chunk
        refused(path, facts, desktop, "8-bit screen", r"8-bit colour",
                environment={"DISPLAY": ":" + number.decode().strip()}, unset=("XAUTHORITY",))
    finally:
        os.close(read)
        server.terminate()
        server.wait()


def close_routes(program, desktop, window):
    """Closes window by every route a pupil has; each time it must go and
    the program live on."""

    def by_close_box():
        geometry = window.get_geometry()
        left, right, top, bottom = desktop.frame_extents(window)
        x, y = desktop.origin(window)
        # The close button ends the title bar, at its right.
        xdotool("mousemove", x + geometry.width + right - 9, y - top // 2)
        xdotool("click", 1)

    def by_alt_f4():
        xdotool("key", "alt+F4")

    def by_wmctrl():
        wmctrl("-ic", hex(window.id))

    def by_window_menu():
        # "c" goes to the menu only once the menu is up; before that it would
        # go to the window.
        before = desktop.on_top_level()
        xdotool("key", "alt+space")
        wait_until("the window menu open", lambda: desktop.on_top_level() - before, 10)
        xdotool("key", "c")

    return [("close box", by_close_box), ("Alt+F4", by_alt_f4), ("wmctrl -c", by_wmctrl),
            ("window menu", by_window_menu)]


def closing(path, facts, desktop):
    """No route of closing a window other than the main one ends the
    program; each window comes back on its button."""
    program = Program(path, facts, desktop)
    try:
        names = chain(program, 3)
        for round_ in range(3):
            for index in (1, 2):
                name = names[index]
                for route, close in close_routes(program, desktop, program.window(name)):
                    window = program.window(name)
                    program.activate(window)
                    close()
                    wait_until("%s closed by %s (round %d)" % (name, route, round_),
                               lambda: facts.title(name) not in program.windows(), 10)
                    stays("the program ended after %s closed %s" % (route, name), program.alive, 0.5)
                    if not program.shown(names[0]):
                        raise Failure("the main window went with %s by %s" % (name, route))
                    program.press_button(names[index - 1])
                    wait_until("%s back after %s" % (name, route), lambda: program.shown(name), 10)
        if program.close_main() != 0:
            raise Failure("did not end with 0")
    finally:
        program.kill()


def pasted(path, facts, desktop):
    """Right answers pasted through the clipboard with characters that show
    nothing, or with a letter made of a base and a mark, count as right."""
    hidden = ["\u200b", "\u00ad", "\u2060", "\ufeff", "\u200d"]
    typed = [q for q in facts.questions if q["correctItem"] < 0]
    if not typed:
        return
    driver = os.environ["PROGRAM_DRIVER"]
    program = Program(path, facts, desktop, environment={"LD_PRELOAD": driver, "SCHOOLTESTS_DRIVE": "watch"})
    clipboard = None
    try:
        names = [w["name"] for w in facts.windows]
        program.window(names[0])
        for index, name in enumerate(names[:-1]):
            for number, question in enumerate(q for q in typed if q["window"] == name):
                right = question["acceptedTexts"][0]
                if "й" in right:
                    text = right.replace("й", "и\u0306")
                else:
                    at = len(right) // 2 + number % 2
                    text = right[:at] + hidden[number % len(hidden)] + right[at:]
                clipboard = ClipboardOwner(text.encode("utf-8"))
                program.click(name, question["control"])
                xdotool("key", "ctrl+a", "ctrl+v")
                clipboard.wait_served()
                clipboard.release()
                clipboard = None
            program.press_button(name)
            program.window(names[index + 1])
        program.press_button(names[-1])
        found = wait_until("the result written",
                           lambda: re.findall(r'^driver: result "(.*)" lines \d+: (.*)$', program.said(), re.M), 10)
        count, lines = found[-1]
        wrong = [label for label in lines.split("|") if label]
        still_wrong = [q["label"] for q in typed if q["label"] in wrong]
        if still_wrong or count != str(len(typed)):
            raise Failure("pasted answers scored wrong: %s (count %s)" % (still_wrong, count))
        program.close_main()
    finally:
        if clipboard:
            clipboard.release()
        program.kill()


CASES = {f.__name__: f for f in (streams, withdrawn, minimised, leftovers, environment, closing, pasted)}


def main():
    case, path, facts_path = sys.argv[1:4]
    facts = Facts(facts_path)
    desktop = Desktop()
    try:
        CASES[case](path, facts, desktop)
    except Failure as failure:
        print("FAIL %s %s: %s" % (case, facts.data["program"], failure))
        return 1
    print("PASS %s %s" % (case, facts.data["program"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
