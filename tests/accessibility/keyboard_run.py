#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""A pupil who uses the keyboard alone, with a screen reader, takes a whole test.

Starts the program, then sends nothing but key events through XTest
(xdotool) and, after each key, reads the focused object over AT-SPI, as a
screen reader would. On every window it tabs round the controls once,
answering each question it meets by the number in the control's accessible
name, then presses the window's button with Enter. On the result window it
presses the button, waits for the announcement over the bus and checks the
count and the result list. Run with the program, the answers to give
(right, or "wrong" for a few deliberately wrong ones) and an optional log.

  keyboard_run.py algotest|logictest PROGRAM right|wrong [LOG]
"""

import functools
import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 10.0

@functools.lru_cache(maxsize=None)
def program_facts():
    """The program's windows, answer key and question-number pattern
    (PROGRAM_FACTS, printed by the build from the program's own tables)."""
    with open(os.environ["PROGRAM_FACTS"], encoding="utf-8") as file:
        return json.load(file)


def right_answers(kind):
    """The answers a pupil gives, by the question number the screen reader
    names: the item to pick (0-based) or the text to type, from the
    program's own key."""
    facts = program_facts()
    answers = {}
    for question in facts["questions"]:
        # The number the pupil hears starts the answer control's name (the
        # order of the key is the order of the result's entries, which on
        # algotest's Form7 is not the order of the numbers).
        window = next(w for w in facts["windows"] if w["name"] == question["window"])
        control = next(c for c in window["controls"] if c["name"] == question["control"])
        number = question_number(control["accessibleName"])
        if number is None:
            raise Failure("%s.%s has no question number in its name" % (window["name"], control["name"]))
        item = question["correctItem"]
        answers[number] = item if item >= 0 else question["acceptedTexts"][0]
    return answers


# The second run changes these answers to wrong ones, and expects the result
# window to list exactly them.
WRONG = {
    # A9 is Form7's upper group, whose slot comes after A10's.
    "algotest": {"A2": 0, "A9": 2, "A13": 3},
    "logictest": {"A2": 0, "A5": 3, "B3": "Борис"},
}


class Failure(Exception):
    pass


def poll(what, condition, timeout=TIMEOUT):
    """Waits for condition() to return something true, pumping bus events."""
    end = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


def question_number(name):
    m = re.match(program_facts()["questionNumberPattern"], name or "")
    if not m:
        return None
    return ("A" if m.group(1) in "AА" else "B") + m.group(2)


def role(obj):
    return obj.get_role_name()


def states(obj):
    return obj.get_state_set()


def has(obj, state):
    try:
        return states(obj).contains(state)
    except GLib.Error:
        return False


class Program:
    def __init__(self, kind, path, log, arguments=(), environment=None):
        self.kind = kind
        self.log = log
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        env.update(environment or {})
        # The letters of both layouts on the keyboard, as a Russian school
        # has it, before the program reads the keyboard map. Without it
        # xdotool types a Cyrillic letter by remapping a spare key first, and
        # a client that has not yet seen the new map reads the old key.
        subprocess.run(["setxkbmap", "-layout", "us,ru"], check=True)
        self.process = subprocess.Popen([path, *arguments], env=env)
        self.app = poll("the program on the bus", self.find_app, 30)
        self.announcements = []
        self.listener = Atspi.EventListener.new(self.on_description)
        self.listener.register("object:property-change:accessible-description")

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def on_description(self, event):
        try:
            self.announcements.append((event.source.get_name(), event.source.get_description()))
        except GLib.Error:
            pass

    def active_frame(self):
        for i in range(self.app.get_child_count()):
            frame = self.app.get_child_at_index(i)
            if frame and has(frame, Atspi.StateType.ACTIVE):
                return frame
        return None

    def focused(self):
        frame = self.active_frame()
        if not frame:
            return None
        stack = [frame]
        while stack:
            obj = stack.pop()
            if obj is not frame and has(obj, Atspi.StateType.FOCUSED):
                return obj
            stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count() - 1, -1, -1))
        return None

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def describe(self, obj):
        text = "%s \"%s\"" % (role(obj), obj.get_name())
        if role(obj) == "radio button":
            text += " (%s) in \"%s\"" % ("checked" if has(obj, Atspi.StateType.CHECKED) else "not checked",
                                         obj.get_parent().get_name())
        return text

    def step(self, label, obj):
        line = "%s | %-10s | %s" % (self.active_frame().get_name(), label, self.describe(obj))
        print(line, file=self.log, flush=True)

    @staticmethod
    def stop_of(obj):
        """One tab stop: a radio group counts once, whichever item has the focus."""
        if role(obj) == "radio button":
            return ("group", obj.get_parent().get_name())
        return (role(obj), obj.get_name())

    def tab(self, before):
        self.key("Tab")
        after = poll("the focus to move from " + self.describe(before),
                     lambda: (lambda f: f if f and self.stop_of(f) != self.stop_of(before) else None)(self.focused()))
        self.step("Tab", after)
        return after

    def answer_group(self, item, want):
        group = item.get_parent()
        index = item.get_index_in_parent()
        if index != 0 or has(item, Atspi.StateType.CHECKED):
            raise Failure("Tab entered \"%s\" on item %d, checked=%s" % (group.get_name(), index,
                                                                          has(item, Atspi.StateType.CHECKED)))
        for target in range(1, want + 1):
            self.key("Down")
            item = poll("item %d of \"%s\" to take the focus" % (target, group.get_name()),
                        lambda: (lambda f: f if f and f.get_index_in_parent() == target else None)(self.focused()))
            if has(item, Atspi.StateType.CHECKED):
                raise Failure("an arrow selected an item of an unanswered group")
            self.step("Down", item)
        self.key("space")
        item = poll("Space to select the focused item",
                    lambda: (lambda f: f if f and has(f, Atspi.StateType.CHECKED) else None)(self.focused()))
        self.step("Space", item)
        return item

    def type_into(self, edit, text):
        # Typed once: the keyboard has both layouts (see __init__), so
        # xdotool finds every letter on a key the program already knows.
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
        poll("\"%s\" typed" % text, lambda: Atspi.Text.get_text(edit, 0, -1) == text)
        self.step("typed", edit)
        print("%s | %-10s | text now \"%s\"" % (self.active_frame().get_name(), "", text), file=self.log, flush=True)

    def window(self, answers, seen_numbers):
        """Answers every question of the active window; returns its frame."""
        frame = poll("an active window", self.active_frame)
        if role(frame) != "frame":
            raise Failure("window \"%s\" is a %s, not a frame" % (frame.get_name(), role(frame)))
        first = poll("the first focus on \"%s\"" % frame.get_name(), self.focused)
        self.step("shown", first)
        start = self.stop_of(first)
        obj = first
        while True:
            r = role(obj)
            number = None
            if r == "radio button":
                number = question_number(obj.get_parent().get_name())
                if not number:
                    raise Failure("group \"%s\" names no question" % obj.get_parent().get_name())
                if number not in seen_numbers:
                    obj = self.answer_group(obj, answers[number])
                    seen_numbers.add(number)
            elif r in ("text", "entry", "list", "list box"):
                if not obj.get_name():
                    raise Failure("an unnamed %s on \"%s\"" % (r, frame.get_name()))
                number = question_number(obj.get_name())
                single_line = not has(obj, Atspi.StateType.MULTI_LINE)
                if single_line and r != "list" and number not in seen_numbers:
                    self.type_into(obj, answers[number])
                    seen_numbers.add(number)
            obj = self.tab(obj)
            if self.stop_of(obj) == start:
                break
        while role(obj) != "push button":
            obj = self.tab(obj)
        return frame, obj

    def result_window(self, frame, button):
        # Pressed a second time with nothing changed, the outcome is told again.
        for _ in range(2):
            before = len(self.announcements)
            self.key("Return")
            poll("the result announced", lambda: len(self.announcements) > before)
            name, said = self.announcements[-1]
            print("%s | %-10s | %s: description now \"%s\"" % (frame.get_name(), "Return", name, said),
                  file=self.log, flush=True)
        if self.focused().get_name() != button.get_name():
            raise Failure("the focus moved on the result button")
        return said

    def labels_and_lists(self, frame):
        labels, lists = [], []
        stack = [frame]
        while stack:
            obj = stack.pop()
            if role(obj) == "label":
                labels.append(obj.get_name())
            elif role(obj) in ("list", "list box"):
                lists.append([obj.get_child_at_index(i).get_name() for i in range(obj.get_child_count())])
            stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
        return labels, lists

    def close(self):
        self.listener.deregister("object:property-change:accessible-description")
        self.process.terminate()
        self.process.wait(10)


def spoken_number(number):
    """A question number as a voice is given it: part A's with the Cyrillic
    letter, part B's with the letter's name ("бэ 3")."""
    return number.replace("A", "А").replace("B", "бэ ")


def take_test(program, answers, wrong, log):
    """Takes the whole test from the first question window on, by the
    keyboard alone, and checks the result window and what it announced.
    Returns the number of right answers."""
    kind = program.kind
    seen = set()
    windows = 0
    while True:
        answered = len(seen)
        frame, button = program.window(answers, seen)
        windows += 1
        if len(seen) == answered == len(answers):
            # Every question answered before this window: it is the result.
            break
        previous = frame.get_name()
        program.key("Return")
        poll("the next window", lambda: (lambda f: f and f.get_name() != previous)(program.active_frame()))
    if windows != (12 if kind == "algotest" else 11):
        raise Failure("%d windows visited" % windows)
    said = program.result_window(frame, button)
    labels, lists = program.labels_and_lists(frame)
    count = len(answers) - len(wrong)
    if str(count) not in labels:
        raise Failure("no label shows %d: %s" % (count, labels))
    if (" %d." % count) not in said:
        raise Failure("the announcement \"%s\" does not give %d" % (said, count))
    lines = lists[0] if lists else []
    # One line per question, shown as its number where it was answered
    # wrongly ("0" or nothing where not); a screen reader reads each line
    # as the question it names, or "нет ошибки".
    if kind == "algotest":
        expected = [n[1:] for n in sorted(wrong, key=lambda n: int(n[1:]))]
    else:
        expected = [spoken_number(n) for n in right_answers(kind) if n in wrong]
    if len(lines) != len(answers) or any(line != "нет ошибки" and not line.startswith("вопрос ")
                                         for line in lines):
        raise Failure("result lines read as %s" % lines)
    listed = [line[len("вопрос "):] for line in lines if line != "нет ошибки"]
    if listed != expected:
        raise Failure("result lines %s, expected %s" % (listed, expected))
    for item in expected:
        if item not in said:
            raise Failure("the announcement \"%s\" does not name %s" % (said, item))
    print("%s: %d of %d right, wrong %s, announced \"%s\"" % (kind, count, len(answers), listed, said),
          file=log, flush=True)
    if log is not sys.stdout:
        print("%s: %d of %d right, wrong %s, announced \"%s\"" % (kind, count, len(answers), listed, said))
    return count


def main():
    kind, path, mode = sys.argv[1:4]
    log = open(sys.argv[4], "w", encoding="utf-8") if len(sys.argv) > 4 else sys.stdout
    answers = dict(right_answers(kind))
    wrong = WRONG[kind] if mode == "wrong" else {}
    answers.update(wrong)
    Atspi.init()
    program = Program(kind, path, log)
    try:
        take_test(program, answers, wrong, log)
    finally:
        program.close()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
