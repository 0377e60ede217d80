#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""A screen reader asks for the word and the sentence around the caret in a
typed answer, and the program goes on answering.

Starts the program, goes by the keyboard alone (answering the choices on
the way, as keyboard_run.py does) to the first window with a line to type
in, types "one two" there through XTest, then asks over AT-SPI what a screen
reader asks when the caret moves by word or the pupil asks for the current
word or sentence: the text at the caret (the end of the answer) and at the
start, by word and sentence, both as getTextAtOffset and getStringAtOffset;
then again with a space before the answer. Every answer is checked, and the
program must still answer afterwards: its window's name and the caret are
read once more. A question the program cannot answer times out on the bus
and fails the run.

  edit_words_run.py algotest|logictest PROGRAM [LOG]
"""

import os
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_run import Failure, Program, poll, question_number, right_answers, role, has  # noqa: E402

# getTextAtOffset is what Qt's bridge answers, deprecated or not.
warnings.filterwarnings("ignore", category=DeprecationWarning)

WORD = (Atspi.TextBoundaryType.WORD_START, Atspi.TextGranularity.WORD)
SENTENCE = (Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextGranularity.SENTENCE)

# (text in the edit, offset, unit, the answer a screen reader must get)
QUESTIONS = [
    ("one two", 7, "word", "two"),
    ("one two", 7, "sentence", "one two"),
    ("one two", 0, "word", "one "),
    ("one two", 0, "sentence", "one two"),
    (" one two", 0, "word", " "),
    (" one two", 0, "sentence", " one two"),
    (" one two", 8, "word", "two"),
]


def asked(what, call):
    """A call over the bus; a program that does not answer fails the run."""
    try:
        return call()
    except GLib.Error as error:
        raise Failure("no answer to %s: %s" % (what, error.message))


def first_edit(program, log):
    """Goes window by window to the first single-line edit and answers the
    choices before it; returns the edit, focused."""
    answers = right_answers(program.kind)
    seen = set()
    while True:
        frame = poll("an active window", program.active_frame)
        first = poll("the first focus on \"%s\"" % frame.get_name(), program.focused)
        program.step("shown", first)
        start = program.stop_of(first)
        obj = first
        while True:
            r = role(obj)
            if r == "radio button":
                number = question_number(obj.get_parent().get_name())
                if number and number not in seen:
                    obj = program.answer_group(obj, answers[number])
                    seen.add(number)
            elif r in ("text", "entry") and not has(obj, Atspi.StateType.MULTI_LINE):
                return obj
            obj = program.tab(obj)
            if program.stop_of(obj) == start:
                break
        while role(obj) != "push button":
            obj = program.tab(obj)
        previous = frame.get_name()
        program.key("Return")
        poll("the next window", lambda: (lambda f: f and f.get_name() != previous)(program.active_frame()))


def offered(what, call, log):
    """A call the accessibility bridge may not offer (Qt 6.4's has no
    getStringAtOffset, and a screen reader falls back to getTextAtOffset):
    None where the program says so, a failure where it does not answer."""
    try:
        return call()
    except GLib.Error as error:
        if "No such object path" in error.message or "UnknownMethod" in error.message:
            print("%s: not offered (%s)" % (what, error.message), file=log, flush=True)
            return None
        raise Failure("no answer to %s: %s" % (what, error.message))


def check(program, edit, text, log):
    for wanted_text, offset, unit, answer in QUESTIONS:
        if wanted_text != text:
            continue
        boundary, granularity = WORD if unit == "word" else SENTENCE
        at = asked("getTextAtOffset(%d, %s)" % (offset, unit),
                   lambda: Atspi.Text.get_text_at_offset(edit, offset, boundary))
        string = offered("getStringAtOffset(%d, %s)" % (offset, unit),
                         lambda: Atspi.Text.get_string_at_offset(edit, offset, granularity), log)
        for name, got in (("getTextAtOffset", at), ("getStringAtOffset", string)):
            if got is None:
                continue
            print("\"%s\" | %s(%d, %s) = \"%s\" %d..%d" % (text, name, offset, unit, got.content,
                                                        got.start_offset, got.end_offset), file=log, flush=True)
            if got.content != answer or text[got.start_offset:got.end_offset] != answer:
                raise Failure("%s(%d, %s) of \"%s\" gave \"%s\" (%d..%d), expected \"%s\"" % (
                    name, offset, unit, text, got.content, got.start_offset, got.end_offset, answer))


def still_answers(program, edit, caret):
    """The program answers after the questions: its window's name and the
    caret where the keys left it."""
    frame = asked("the window's name", lambda: program.active_frame())
    if not frame or not asked("the window's name", frame.get_name):
        raise Failure("the program's window no longer answers")
    got = asked("the caret", lambda: Atspi.Text.get_caret_offset(edit))
    if got != caret:
        raise Failure("the caret is at %d, expected %d" % (got, caret))


def main():
    kind, path = sys.argv[1:3]
    log = open(sys.argv[3], "w", encoding="utf-8") if len(sys.argv) > 3 else sys.stdout
    Atspi.init()
    program = Program(kind, path, log)
    try:
        edit = first_edit(program, log)
        if Atspi.Text.get_character_count(edit):
            program.key("ctrl+a", "BackSpace")
            poll("the edit cleared", lambda: Atspi.Text.get_character_count(edit) == 0)
        program.type_into(edit, "one two")
        check(program, edit, "one two", log)
        still_answers(program, edit, 7)
        program.key("Home", "space")
        poll("a space before the answer", lambda: Atspi.Text.get_text(edit, 0, -1) == " one two")
        check(program, edit, " one two", log)
        still_answers(program, edit, 1)
        print("%s: a screen reader's word and sentence questions answered" % kind, file=log, flush=True)
    finally:
        program.close()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
