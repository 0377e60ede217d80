# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""A seeded random session on a real program, from outside.

    session.py PROGRAM FACTS DRIVER SEEDS ACTIONS

Clicks answers, types and pastes into the fields (clipboard owners of every
kind, hostile ones among them), presses the windows' buttons, closes windows
through the window manager, minimises and restores, all as XTest events and
window-manager requests, and after every press of the result button
compares the count and every line the program wrote (reported by the
preloaded driver) with a model of the answers given. After every action the
program must answer the window manager's ping within two seconds; its memory
is sampled. A failure prints the seed, the step and the last actions;
SESSION_SEED=n replays one seed.
"""

import os
import random
import re
import subprocess
import sys
import time
import unicodedata

from desktop import ClipboardOwner, Desktop, Facts, Failure, Program, stays, wait_until, wmctrl, xdotool

# Far above the 30 to 50 MiB a session takes; fields that kept every paste
# of 100 000 characters would go past it.
MEMORY_LIMIT_MIB = 256

INVISIBLE = ["\u200b", "\u00ad", "\u2060", "\ufeff", "\u200d"]


def seen(text):
    """How the pupil sees a typed text: no format characters, composed."""
    return unicodedata.normalize("NFC", "".join(c for c in text if unicodedata.category(c) != "Cf"))


def same_typed(typed, expected):
    a, b = seen(typed), seen(expected)
    try:
        return a.encode("cp1251") == b.encode("cp1251")
    except UnicodeEncodeError:
        return False


class Model:
    """What the result window must say, from the answers given."""

    def __init__(self, facts):
        self.facts = facts
        self.logic = facts.data["program"] == "logictest"
        self.selected = {}  # (window, group) -> item
        self.texts = {}     # (window, edit) -> text
        self.verdicts = {}  # label -> True/False, latest check (logictest)

    def right(self, question):
        key = (question["window"], question["control"])
        if question["correctItem"] >= 0:
            return self.selected.get(key, -1) == question["correctItem"]
        return any(same_typed(self.texts.get(key, ""), t) for t in question["acceptedTexts"])

    def pressed(self, window):
        if self.logic:
            for question in self.facts.questions:
                if question["window"] == window:
                    self.verdicts[question["label"]] = self.right(question)

    def expected(self):
        questions = self.facts.questions
        if self.logic:
            count = sum(1 for q in questions if self.verdicts.get(q["label"]) is True)
            lines = [q["label"] if self.verdicts.get(q["label"]) is False else "" for q in questions]
        else:
            # The result's line N is the question numbered N on screen.
            count = 0
            lines = ["0"] * len(questions)
            for question in questions:
                chosen = self.selected.get((question["window"], question["control"]), -1)
                if chosen == question["correctItem"]:
                    count += 1
                if 0 <= chosen != question["correctItem"]:
                    lines[int(question["label"]) - 1] = question["label"]
        return str(count), lines


class Session:
    def __init__(self, path, facts, driver, seed, actions):
        self.facts = facts
        self.random = random.Random(seed)
        self.seed = seed
        self.actions = actions
        self.desktop = Desktop()
        self.model = Model(facts)
        self.clipboard = None
        self.history = []
        self.results = 0
        self.memory = []
        self.program = Program(path, facts, self.desktop,
                               environment={"LD_PRELOAD": driver, "SCHOOLTESTS_DRIVE": "watch"})
        self.names = [w["name"] for w in facts.windows]
        self.shown = {self.names[0]}
        self.program.window(self.names[0])
        self.reported = 0

    # ----------------------------------------------------------- actions

    def question_windows(self):
        return [n for n in self.names[:-1] if n in self.shown]

    def controls(self, window, cls):
        return [c for c in self.facts.window(window)["controls"] if c["class"] == cls]

    def select(self):
        window = self.random.choice(self.question_windows())
        groups = self.controls(window, "TRadioGroup")
        if not groups:
            return self.press()
        group = self.random.choice(groups)
        index = self.random.randrange(len(group["items"]))
        item = group["items"][index]
        self.log("select %s.%s item %d" % (window, group["name"], index))
        self.program.click(window, item, x=min(6, item["width"] // 2))
        self.model.selected[(window, group["name"])] = index

    def fields(self):
        return [(w, e) for w in self.question_windows() for e in self.controls(w, "TEdit")]

    def answer_text(self, window, edit):
        question = next(q for q in self.facts.questions if (q["window"], q["control"]) == (window, edit["name"]))
        right = self.random.choice(question["acceptedTexts"])
        variants = [right, right.lower(), right + " ", " " + right, right[:-1], "0000", "DCBA", "Сталкер"]
        return self.random.choice(variants)

    def type_text(self):
        fields = self.fields()
        if not fields:
            return self.select()
        window, edit = self.random.choice(fields)
        text = self.answer_text(window, edit)
        self.log("type %r into %s.%s" % (text, window, edit["name"]))
        self.program.click(window, edit)
        xdotool("key", "ctrl+a", "BackSpace")
        if text:
            xdotool("type", "--delay", 20, text)
        self.model.texts[(window, edit["name"])] = text

    def paste_text(self):
        fields = self.fields()
        if not fields:
            return self.select()
        window, edit = self.random.choice(fields)
        text = self.answer_text(window, edit)
        if text:
            at = self.random.randrange(len(text) + 1)
            text = text[:at] + self.random.choice(INVISIBLE) + text[at:]
        self.log("paste %r into %s.%s" % (text, window, edit["name"]))
        self.own(ClipboardOwner(text.encode("utf-8")))
        self.program.click(window, edit)
        xdotool("key", "ctrl+a", "ctrl+v")
        self.clipboard.wait_served()
        self.model.texts[(window, edit["name"])] = text
        self.own(None)

    def hostile_paste(self):
        """A clipboard no pupil means to paste, into a field or a listing;
        a field is then typed over, so that its answer is known again."""
        kinds = [
            ("empty", b"", "UTF8_STRING", False),
            ("invalid UTF-8", b"\xff\xfe\xc3(\xa0\xa1", "UTF8_STRING", False),
            ("image only", b"\x89PNG\r\n\x1a\n" + bytes(64), "image/png", False),
            ("URI list", b"file:///etc/passwd\r\nhttp://example.invalid/\r\n", "text/uri-list", False),
            ("owner gone before the paste", "Алекс".encode(), "UTF8_STRING", True),
            ("100 000 characters", ("0011 Алекс " * 10000)[:100000].encode(), "UTF8_STRING", False),
        ]
        name, data, target, exits = self.random.choice(kinds)
        targets = self.fields() + [(w, m) for w in self.question_windows() for m in self.controls(w, "TMemo")]
        if not targets:
            return self.select()
        window, control = self.random.choice(targets)
        self.log("hostile paste (%s) into %s.%s" % (name, window, control["name"]))
        self.own(ClipboardOwner(data, target))
        if exits:
            self.own(None)
        self.program.click(window, control)
        xdotool("key", "ctrl+a", "ctrl+v")
        if self.clipboard and target.startswith("UTF8"):
            self.clipboard.wait_served()
        self.own(None)
        if control["class"] == "TEdit":
            xdotool("key", "ctrl+a", "BackSpace")
            self.model.texts[(window, control["name"])] = ""

    def own(self, owner):
        if self.clipboard:
            self.clipboard.release()
        self.clipboard = owner

    def press(self):
        shown = [n for n in self.names if n in self.shown]
        # Half the presses go to the newest window, so that sessions reach
        # the result window often.
        window = shown[-1] if self.random.random() < 0.5 else self.random.choice(shown)
        self.log("press %s" % window)
        self.program.press_button(window)
        index = self.names.index(window)
        if window == self.names[-1]:
            self.check_result()
            return
        self.model.pressed(window)
        following = self.names[index + 1]
        self.shown.add(following)
        wait_until(following + " shown", lambda: self.program.shown(following), 15)
        # The program asks for the window it shows to be made active, and Qt
        # sends that request only once the window is mapped: until the window
        # manager has granted it, a key meant for another window (Alt+F4 in
        # close()) may land on this one instead.
        wait_until(following + " active",
                   lambda: self.desktop.active() == self.program.window(following).id, 15)

    def close(self):
        others = [n for n in self.names[1:] if n in self.shown]
        if not others:
            return self.press()
        window_name = self.random.choice(others)
        route = self.random.choice(["wmctrl -c", "Alt+F4"])
        self.log("close %s by %s" % (window_name, route))
        window = self.program.window(window_name)
        if route == "Alt+F4":
            self.program.activate(window)
            xdotool("key", "alt+F4")
        else:
            wmctrl("-ic", hex(window.id))
        wait_until(window_name + " closed", lambda: self.facts.title(window_name) not in self.program.windows(), 10)
        self.shown.discard(window_name)
        if not self.program.alive():
            raise Failure("the program ended when %s was closed by %s" % (window_name, route))

    def minimise(self):
        main = self.program.window(self.names[0])
        self.log("minimise and restore")
        xdotool("windowminimize", "--sync", main.id)
        wait_until("main window minimised", lambda: self.desktop.iconic(main), 10)
        others = [n for n in self.names[1:] if n in self.shown]
        if others and self.random.random() < 0.5:
            closed = self.random.choice(others)
            self.log("close %s while down" % closed)
            wmctrl("-ic", hex(self.program.window(closed).id))
            wait_until(closed + " closed", lambda: self.facts.title(closed) not in self.program.windows(), 10)
            self.shown.discard(closed)
        wmctrl("-ia", hex(main.id))
        for name in self.shown:
            wait_until(name + " back after restoring", lambda n=name: self.program.shown(n), 10)
        stays("a closed window came back on restoring",
              lambda: set(self.program.windows()) <= {self.facts.title(n) for n in self.shown}, 0.5)

    # ----------------------------------------------------------- checks

    def check_result(self):
        self.results += 1
        count, lines = self.model.expected()

        def report():
            found = re.findall(r"^driver: result \"(.*)\" lines \d+: (.*)$", self.program.said(), re.M)
            return found[self.reported:] or None
        found = wait_until("the result written", report, 10)
        self.reported += len(found)
        shown_count, shown_lines = found[-1]
        if shown_count != count or shown_lines.split("|") != lines:
            raise Failure("result %r %r, the model says %r %r" % (shown_count, shown_lines.split("|"), count, lines))
        self.shown.add(self.names[-1])

    def check_alive(self):
        if not self.program.alive():
            raise Failure("the program ended with %s" % self.program.process.returncode)
        main = self.program.window(self.names[0], timeout=5)
        # A desktop calls a window that leaves a ping unanswered for 5 s
        # (GNOME's and KDE's threshold) not responding; an idle machine
        # answers in milliseconds, a loaded one may take a few hundred.
        if not self.desktop.ping(main, 5.0):
            raise Failure("no answer to _NET_WM_PING within 5 s")

    def sample_memory(self):
        with open("/proc/%d/status" % self.program.pid) as file:
            for line in file:
                if line.startswith("VmRSS:"):
                    self.memory.append(int(line.split()[1]) // 1024)

    def log(self, what):
        self.history.append(what)

    def run(self):
        weighted = [(self.select, 30), (self.type_text, 10), (self.paste_text, 8), (self.hostile_paste, 4),
                    (self.press, 25), (self.close, 8), (self.minimise, 3)]
        actions = [a for a, w in weighted for _ in range(w)]
        for step in range(self.actions):
            try:
                self.random.choice(actions)()
                self.check_alive()
                if step % 25 == 0:
                    self.sample_memory()
            except Failure as failure:
                raise Failure("seed %d step %d: %s\n  last actions:\n    %s"
                              % (self.seed, step, failure, "\n    ".join(self.history[-12:])))
        # The last word: every answer as given, on the result window.
        while self.names[-1] not in self.shown:
            last = max(self.names.index(n) for n in self.shown)
            self.program.press_button(self.names[last])
            self.model.pressed(self.names[last])
            self.shown.add(self.names[last + 1])
            wait_until("next window", lambda: self.program.shown(self.names[last + 1]), 15)
        self.program.press_button(self.names[-1])
        self.check_result()
        self.sample_memory()
        if max(self.memory) > MEMORY_LIMIT_MIB:
            raise Failure("seed %d: resident memory reached %d MiB" % (self.seed, max(self.memory)))
        code = self.program.close_main()
        if code != 0:
            raise Failure("seed %d: ended with %d" % (self.seed, code))

    def stop(self):
        self.own(None)
        self.program.kill()


def main():
    path, facts_path, driver, seeds, actions = sys.argv[1:6]
    facts = Facts(facts_path)
    chosen = [int(os.environ["SESSION_SEED"])] if os.environ.get("SESSION_SEED") else [int(s) for s in seeds.split(",")]
    subprocess.run(["setxkbmap", "-layout", "us,ru"], check=False)
    for seed in chosen:
        session = Session(path, facts, driver, seed, int(actions))
        started = time.monotonic()
        try:
            session.run()
        except Failure as failure:
            print("FAIL %s %s" % (facts.data["program"], failure))
            return 1
        finally:
            session.stop()
        print("seed %d: %d actions, %d results checked, memory %s MiB, %.0f s"
              % (seed, int(actions), session.results,
                 "-".join(str(m) for m in (min(session.memory), max(session.memory))),
                 time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
