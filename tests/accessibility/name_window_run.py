#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""A pupil gives a name in the window that asks it, by the keyboard alone.

The program runs with a school's settings that keep a journal and ask the
pupil's name. Key events go through XTest (xdotool) only; what a screen
reader knows is read over AT-SPI after each: the fields are named by their
labels, Tab goes name, class, button and round again, an empty name (and
one of spaces) is refused with a line on the window that the screen reader
can read and is told, and the focus goes back to the name. Then a name and
class in Cyrillic are typed (the keyboard switched to us,ru as in a Russian
school), the first question window comes up, the whole test is taken as in
keyboard_run.py, and both presses of the result button are in the journal
with the name and class.

  name_window_run.py algotest|logictest PROGRAM [LOG]
"""

import json
import os
import socket
import subprocess
import sys
import tempfile

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from keyboard_run import (Failure, Program, has, poll, question_number, right_answers, role,  # noqa: E402
                          take_test)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "outside"))
from desktop import Facts  # noqa: E402

TITLE = "Начало теста"
NAME_LABEL = "Фамилия и имя"
CLASS_LABEL = "Класс"
BUTTON = "Начать"
REFUSAL = "Введите фамилию и имя."
PUPIL = "Иванов Пётр"
PUPIL_CLASS = "7А"


def labelled_by(obj):
    """The names of the objects obj's LABELLED_BY relation points to."""
    names = []
    for relation in obj.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def labels_shown(frame):
    """The texts of the labels on the window that are showing."""
    texts, stack = [], [frame]
    while stack:
        obj = stack.pop()
        if role(obj) == "label" and has(obj, Atspi.StateType.SHOWING):
            texts.append(obj.get_name())
        stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
    return texts


def check_field(obj, label):
    if role(obj) not in ("text", "entry"):
        raise Failure("the focus is on a %s \"%s\", not a field" % (role(obj), obj.get_name()))
    if obj.get_name() != label:
        raise Failure("the field is named \"%s\", not \"%s\"" % (obj.get_name(), label))
    if label not in labelled_by(obj):
        raise Failure("the field \"%s\" is labelled by %s" % (label, labelled_by(obj)))


def tab_round(program, first):
    """Tab from the name field: class, button, and back to the name."""
    stops = [first]
    for _ in range(3):
        stops.append(program.tab(stops[-1]))
    check_field(stops[1], CLASS_LABEL)
    if role(stops[2]) != "push button" or stops[2].get_name() != BUTTON:
        raise Failure("the third stop is a %s \"%s\"" % (role(stops[2]), stops[2].get_name()))
    check_field(stops[3], NAME_LABEL)
    return stops


def refused(program, frame, name_field):
    """Enter on the button with the name as it is: the window stays, says why
    on a label and to the screen reader, and the name field takes the focus."""
    button = program.tab(program.tab(name_field))
    if button.get_name() != BUTTON:
        raise Failure("two Tabs from the name reach \"%s\", not the button" % button.get_name())
    before = len(program.announcements)
    program.key("Return")
    poll("the refusal announced", lambda: len(program.announcements) > before)
    if program.announcements[-1] != (BUTTON, REFUSAL):
        raise Failure("announced %s, not the refusal" % (program.announcements[-1],))
    poll("the refusal on the window", lambda: REFUSAL in labels_shown(frame))
    focus = poll("the focus back on the name",
                 lambda: (lambda f: f if f and f.get_name() == NAME_LABEL else None)(program.focused()))
    program.step("refused", focus)
    if program.active_frame().get_name() != TITLE:
        raise Failure("the window \"%s\" came up though the name was empty" % program.active_frame().get_name())
    return focus


def questions_on(frame):
    """The numbers of the questions on a window, as the screen reader names
    its controls."""
    numbers, stack = set(), [frame]
    while stack:
        obj = stack.pop()
        if obj is not frame and question_number(obj.get_name()):
            numbers.add(question_number(obj.get_name()))
        stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
    return numbers


def windows(program):
    """The program's top-level windows as the bus has them, for a failure."""
    found = []
    for i in range(program.app.get_child_count()):
        frame = program.app.get_child_at_index(i)
        found.append("\"%s\"%s%s" % (frame.get_name(), " showing" if has(frame, Atspi.StateType.SHOWING) else "",
                                      " active" if has(frame, Atspi.StateType.ACTIVE) else ""))
    return ", ".join(found)


def journal_records(folder, presses):
    """The records of the run's one attempt file, once the helper has
    delivered all presses: <day>/<host>_<attempt>.jsonl in the folder."""
    def delivered():
        files = [os.path.join(day, name) for day in os.listdir(folder) if not day.startswith(".")
                 for name in os.listdir(os.path.join(folder, day)) if name.endswith(".jsonl")]
        if len(files) != 1:
            return None
        if not os.path.basename(files[0]).startswith(socket.gethostname() + "_"):
            raise Failure("the journal holds %s, not the seat's attempt" % files)
        with open(os.path.join(folder, files[0]), encoding="utf-8") as file:
            records = [json.loads(line) for line in file]
        return records if len(records) >= presses else None
    return poll("the journal's attempt file with %d presses" % presses, delivered, 30)


def main():
    kind, path = sys.argv[1:3]
    log = open(sys.argv[3], "w", encoding="utf-8") if len(sys.argv) > 3 else sys.stdout
    facts = Facts(os.environ["PROGRAM_FACTS"])
    answers = right_answers(kind)
    work = tempfile.TemporaryDirectory(prefix="name-window-")
    journal = os.path.join(work.name, "journal")
    settings = os.path.join(work.name, "etc", "schooltests")
    os.makedirs(journal)
    os.makedirs(settings)
    with open(os.path.join(settings, "schooltests.conf"), "w", encoding="utf-8") as file:
        file.write("[schooltests]\njournal = %s\nask_name = true\n" % journal)
    Atspi.init()
    program = Program(kind, path, log, environment={"XDG_CONFIG_DIRS": os.path.join(work.name, "etc"),
                                                     "XDG_STATE_HOME": os.path.join(work.name, "state")})
    try:
        frame = poll("the name window", lambda: (lambda f: f if f and f.get_name() == TITLE else None)(
            program.active_frame()), 30)
        first = poll("the first focus", program.focused)
        program.step("shown", first)
        check_field(first, NAME_LABEL)
        name_field = tab_round(program, first)[-1]
        name_field = refused(program, frame, name_field)
        program.type_into(name_field, "   ")
        name_field = refused(program, frame, name_field)
        program.key("ctrl+a", "BackSpace")
        poll("the name field cleared", lambda: Atspi.Text.get_text(name_field, 0, -1) == "")
        program.type_into(name_field, PUPIL)
        class_field = program.tab(name_field)
        check_field(class_field, CLASS_LABEL)
        program.type_into(class_field, PUPIL_CLASS)
        button = program.tab(class_field)
        if button.get_name() != BUTTON:
            raise Failure("Tab from the class reaches \"%s\", not the button" % button.get_name())
        program.key("Return")
        # The first window's questions, by the numbers the pupil hears.
        main = facts.main["name"]
        numbers = {question_number(facts.control(main, q["control"])["accessibleName"])
                   for q in facts.questions if q["window"] == main}
        try:
            frame = poll("the first question window", lambda: (
                lambda f: f if f and f.get_name() != TITLE and has(f, Atspi.StateType.SHOWING) else None)(
                    program.active_frame()))
        except Failure as failure:
            raise Failure("%s; the program's windows: %s, exit code %s" % (
                failure, windows(program), program.process.poll())) from None
        heard = questions_on(frame)
        if heard != numbers:
            raise Failure("the window after the name is \"%s\" with questions %s, not %s's %s"
                          % (frame.get_name(), sorted(heard), main, sorted(numbers)))
        right = take_test(program, answers, {}, log)
        records = journal_records(journal, 2)
        # The result button is pressed twice: one record a press.
        if [record.get("press") for record in records] != [1, 2]:
            raise Failure("journal presses %s, not [1, 2]" % [record.get("press") for record in records])
        for record in records:
            got = (record.get("program"), record.get("pupil"), record.get("class"), record.get("right"))
            if got != (kind, PUPIL, PUPIL_CLASS, right):
                raise Failure("journal record has %s, not %s" % (got, (kind, PUPIL, PUPIL_CLASS, right)))
        print("%s: the name window refused an empty name twice, then \"%s, %s\" is in %d journal record(s)"
              % (kind, PUPIL, PUPIL_CLASS, len(records)), file=log, flush=True)
    finally:
        program.close()
        work.cleanup()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
