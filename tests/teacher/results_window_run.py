#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""The teacher's window on a real desktop, driven by the keyboard alone.

  results_window_run.py atspi|orca PROGRAM FIXTURE WORKDIR

atspi: what the accessibility bus shows (the table's size, its columns'
names, every cell saying its column, the marked record and the damaged
line counted), then the keyboard: Tab reaches a row of the table, Down
moves a row, Enter opens that attempt with every question answered right or
wrong, Escape comes back; then a pupil finishes during the lesson and the
new attempt appears by itself. A picture of the screen is left in WORKDIR.

orca: the same keys with Orca in Russian; on reaching the table and on each
arrow up or down Orca says the row's cells, each with its column's name,
nothing twice; on an arrow to the side the new column's name and the cell.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
import keyboard_run as kb  # noqa: E402
from gi.repository import Atspi  # noqa: E402

COLUMNS = ["Время", "Компьютер", "Имя", "Класс", "Тест", "Результат", "Оценка", "Неверные вопросы", "Отметки"]


def find(root, role, name=None):
    stack = [root]
    while stack:
        obj = stack.pop()
        if obj is None:
            continue
        if kb.role(obj) == role and (name is None or obj.get_name() == name):
            return obj
        stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
    return None


def rows_of(table):
    return [[Atspi.Table.get_accessible_at(table, r, c).get_name() for c in range(len(COLUMNS))]
            for r in range(Atspi.Table.get_n_rows(table))]


class Teacher(kb.Program):
    def __init__(self, path, folder, workdir, log):
        home = os.path.join(workdir, "teacher-home")
        os.makedirs(home, exist_ok=True)
        super().__init__("results", path, log, [folder],
                         {"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8", "LANGUAGE": "ru",
                          "XDG_CONFIG_HOME": home})
        self.frame = kb.poll("the window", lambda: find_frame(self.app, "Результаты тестов"), 60)
        self.table = kb.poll("the attempts table", lambda: find(self.frame, "table", "Попытки"))
        kb.poll("the attempts read", lambda: Atspi.Table.get_n_rows(self.table) == 8)

    def tab_to_table(self):
        """Tab from wherever the focus is until it is on a cell of the table."""
        before = self.focused()
        for _ in range(15):
            self.key("Tab")
            now = kb.poll("the focus to move on Tab", lambda: (lambda f: f if f and f != before else None)(
                self.focused()))
            if now == self.table:
                return kb.poll("a row of the table to have the focus", self.focused_in_table)
            before = now
        raise kb.Failure("Tab never reached the attempts table")

    def focused_in_table(self):
        """The table's cell that has the focus (the table itself has it too)."""
        for i in range(self.table.get_child_count()):
            cell = self.table.get_child_at_index(i)
            if cell and kb.role(cell) == "table cell" and kb.has(cell, Atspi.StateType.FOCUSED):
                return cell
        return None

    def focused_cell(self, what, name):
        return kb.poll(what, lambda: (lambda f: f if f and f.get_name() == name else None)(
            self.focused_in_table()))


def find_frame(app, name):
    for i in range(app.get_child_count()):
        frame = app.get_child_at_index(i)
        if frame and frame.get_name() == name:
            return frame
    return None


def check_bus(teacher, fixture, folder, workdir, log):
    table = teacher.table
    if Atspi.Table.get_n_columns(table) != len(COLUMNS):
        raise kb.Failure("the table has %d columns" % Atspi.Table.get_n_columns(table))
    headers = [Atspi.Table.get_column_header(table, c).get_name() for c in range(len(COLUMNS))]
    if headers != COLUMNS:
        raise kb.Failure("the columns are %s" % headers)
    rows = rows_of(table)
    for row in rows:
        for column, cell in zip(COLUMNS, row):
            if not cell.startswith(column + " "):
                raise kb.Failure("a cell does not say its column %s: %r" % (column, cell))
    print("row 1 over the bus: %s" % " | ".join(rows[0]), file=log)
    altered = [row for row in rows if row[2] == "Имя Сидоров Иван"]
    if not altered or "балл" not in altered[0][8]:
        raise kb.Failure("the altered record is not marked: %s" % altered)
    # The status bar's counts, which the label also gives as its description.
    text = find(teacher.frame, "label", "Счётчики").get_description()
    if "повреждённых строк: 1" not in text or "с отметками: 1" not in text:
        raise kb.Failure("the status bar says %r" % text)

    first = teacher.tab_to_table()
    if first.get_name() != rows[0][0]:
        raise kb.Failure("Tab reached %r, not the first row" % first.get_name())
    teacher.key("Down")
    teacher.focused_cell("the second row", rows[1][0])
    name = rows[1][2][len("Имя "):]
    teacher.key("Return")
    dialog = kb.poll("the attempt of " + name, lambda: find_frame(teacher.app, "Попытка: " + name))
    answers = kb.poll("its answers", lambda: find(dialog, "table", "Ответы"))
    total = int(rows[1][5].split()[-1])
    if Atspi.Table.get_n_rows(answers) != total:
        raise kb.Failure("the attempt shows %d questions of %d" % (Atspi.Table.get_n_rows(answers), total))
    verdicts = [Atspi.Table.get_accessible_at(answers, r, 2).get_name() for r in range(total)]
    right = int(rows[1][5].split()[1])
    if verdicts.count("верно") != right or any(v not in ("верно", "неверно", "нет ответа") for v in verdicts):
        raise kb.Failure("the attempt's verdicts %s do not give %d right" % (verdicts, right))
    teacher.key("Escape")
    kb.poll("the attempt closed", lambda: find_frame(teacher.app, "Попытка: " + name) is None)
    teacher.focused_cell("the row again", rows[1][0])

    # A pupil finishes during the lesson: the window polls the folder.
    subprocess.run(["import", "-window", "root", os.path.join(workdir, "results_window.png")], check=True)
    start = time.monotonic()
    subprocess.run([fixture, folder, "--more"], check=True)
    kb.poll("the new attempt in the table", lambda: Atspi.Table.get_n_rows(table) == 9, 60)
    print("the new attempt appeared after %.1f s" % (time.monotonic() - start), file=log)
    newest = Atspi.Table.get_accessible_at(table, 0, 2).get_name()
    if newest != "Имя Новикова Дарья":
        raise kb.Failure("the newest row is %r" % newest)


def check_orca(teacher, orca, rows, log):
    def hear(until, timeout=kb.TIMEOUT):
        # A row comes as several utterances: Orca's moment of quiet after the
        # last cell is where a second reading would show.
        pairs, held = orca.hear(lambda heard: until([t for _, t in heard]), timeout)
        heard = [t for _, t in pairs]
        if not held:
            raise kb.Failure("Orca did not say what was waited for; it said %s" % heard)
        return heard

    def row_heard(row, heard, key):
        said = [t.rstrip(". ") for t in heard]
        at = [said.index(cell) if cell in said else -1 for cell in row]
        if -1 in at or at != sorted(at):
            raise kb.Failure("%s: Orca said %s, not the row %s" % (key, heard, row))
        if any(said.count(cell) > 1 for cell in row):
            raise kb.Failure("%s: a cell spoken twice: %s" % (key, heard))
        print("%s: %s" % (key, " / ".join(heard)), file=log)

    last = lambda row: (lambda heard: row[-1] in [t.rstrip(". ") for t in heard])
    # Keys only once Orca has the window: it tells the window as it comes.
    print("window: %s" % " / ".join(hear(lambda h: any(t.startswith("Результаты тестов") for t in h), 60)),
          file=log)
    for _ in range(15):
        teacher.key("Tab")
        # Orca names the key, then what the focus came to.
        heard = hear(lambda h: any(not t.startswith("табуляция") for t in h))
        if any(t.startswith("таблица") for t in heard):
            if not last(rows[0])(heard):
                heard += hear(last(rows[0]))
            row_heard(rows[0], heard, "Tab")
            break
    else:
        raise kb.Failure("Tab never reached the table with Orca")
    teacher.key("Down")
    row_heard(rows[1], hear(last(rows[1])), "Down")
    teacher.key("Down")
    row_heard(rows[2], hear(last(rows[2])), "Down")
    teacher.key("Up")
    row_heard(rows[1], hear(last(rows[1])), "Up")
    teacher.key("Right")
    heard = hear(lambda h: any(rows[1][1] in t for t in h))
    if not any(t.startswith("Компьютер") and rows[1][1] in t for t in heard):
        raise kb.Failure("Right: Orca said %s" % heard)
    print("Right: %s" % " / ".join(heard), file=log)
    name = rows[1][2][len("Имя "):]
    teacher.key("Return")
    heard = hear(lambda h: any(("Попытка: " + name) in t for t in h))
    print("Return: %s" % " / ".join(heard), file=log)
    teacher.key("Escape")
    heard = hear(lambda h: any(rows[1][1] in t for t in h))
    print("Escape: %s" % " / ".join(heard), file=log)


def main():
    mode, program, fixture, workdir = sys.argv[1:5]
    os.makedirs(workdir, exist_ok=True)
    folder = os.path.join(workdir, "journal")
    subprocess.run(["rm", "-rf", folder], check=True)
    # Closed to others, as the journal's helper keeps its folder: only there
    # does the window believe a record's claim to come from the helper.
    os.makedirs(folder)
    os.chmod(folder, 0o700)
    subprocess.run([fixture, folder], check=True)
    log = open(os.path.join(workdir, mode + ".log"), "w", encoding="utf-8")
    orca = None
    teacher = None
    try:
        if mode == "orca":
            sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
            import orca_run
            orca = orca_run.Orca(workdir)
            kb.poll("Orca to greet and listen", lambda: orca.ready(), 60)
        kb.Atspi.init()
        teacher = Teacher(program, folder, workdir, log)
        if mode == "orca":
            check_orca(teacher, orca, rows_of(teacher.table), log)
        else:
            check_bus(teacher, fixture, folder, workdir, log)
        print("%s: passed; log %s" % (mode, log.name))
    finally:
        if teacher:
            teacher.close()
        if orca:
            orca.close()
        log.close()


if __name__ == "__main__":
    try:
        main()
    except kb.Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
