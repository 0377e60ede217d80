#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
"""A blind pupil takes a whole test alone, with the Orca screen reader.

Orca runs as a school lab runs it: Russian, speech through speech-dispatcher
and espeak-ng (into an ALSA file device, so no sound card is needed), with a
home, settings and locale of its own. The pupil is the keyboard run of
keyboard_run.py (XTest keys alone, a few answers wrong); what is checked is
what Orca says, read from its debug log as it runs:

- each window, on appearing, is called by the questions it asks;
- Tab into a question speaks its number and whole wording before an option;
- an arrow key does not speak the question, nor anything twice;
- nothing is passed to the voice as formula signs or lone Latin letters;
- the result button speaks the count and the wrong questions within two
  seconds of the press, and the result list's rows are heard as the
  questions they name, the first on entering the list;
- Orca's review reads the second window, built and shown after the first
  (KP_Add twice reads it whole, KP_7 a line);
- nothing said for a window, its name, its controls, its review and the
  result, is punctuation the voice names at Orca's usual level ("кавычка",
  "точка с запятой", "тире" ...), by speech-dispatcher's own table of
  symbols; only the text of a listing or a field, read as it stands, keeps
  the program's signs;
- lettered answers are spelled, part B's numbers heard as "бэ 1", a
  listing's decimal number in words.

Every utterance, with the key that led to it, goes to the transcript file.

  orca_run.py algotest|logictest PROGRAM TRANSCRIPT WORKDIR
"""

import html
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from datetime import datetime

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_run as kb  # noqa: E402

SPEAKING = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH DISPATCHER: Speaking '(.*)'\s*$")
# Orca greets before it enters its event loop: events that come before this
# line may wait in its queue while the program's first window is announced
# to no one.
LISTENING = "ORCA: Starting registry"
# What reaches the voice must be words: a question number's Latin letter
# would be read as an English one, a bracket after a number by its name, and
# in the logic test formula signs as the names of punctuation and a lone
# Latin letter as an English one.
NOT_WORDS = {
    "algotest": re.compile(r"(?<!\w)[AB]\d|(?<!\S)[АВ]?\d+\)"),
    "logictest": re.compile(r"(?<!\w)[AB]\d|[¬^()<>=*]|->|(?<![A-Za-z])[A-Za-z](?![A-Za-z])"),
}
RESULT_DEADLINE = 2.0
# The orders of letters that algotest's A9 offers, item by item.
LETTER_ANSWERS = {"algotest": {"A9": ["ABCD", "CDAB", "BCDA", "DABC"]}, "logictest": {}}
LETTER_NAMES = {"A": "а", "B": "бэ", "C": "цэ", "D": "дэ"}
# A decimal number in a listing, as the listing's question must make it heard
# (its point alone a voice drops: "0.1" is heard "ноль один").
DECIMALS = {"algotest": {"A12": "ноль целых одна десятая"}, "logictest": {}}
SYMBOLS = "/usr/share/speech-dispatcher/locale/ru/symbols.dic"


# Marks that stand for a pause in a text: a voice that names them breaks the
# sentence ("кавычка", "точка с запятой", "дефис", "тире", "скобка"). Signs a
# voice names as words of a formula ("равно", "плюс") are read right.
PAUSES = set('"«»“”„;:-–—()')
# Orca's own words for roles, which no program writes.
ORCA_OWN = ("радио-кнопка",)


def named_symbols():
    """The pause marks speech-dispatcher names aloud at Orca's usual
    punctuation level ("most", which takes in "some"), from its Russian
    table: the characters and their names, and the complex symbols (a phrase
    ending, a decimal point) as patterns, silent where not named."""
    simple, silent = {}, []
    section = None
    patterns = {}
    with open(SYMBOLS, encoding="utf-8-sig") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line in ("complexSymbols:", "symbols:"):
                section = line
                continue
            fields = line.split("\t")
            if section == "complexSymbols:" and len(fields) >= 2:
                patterns[fields[0]] = fields[1]
            elif section == "symbols:" and len(fields) >= 3:
                symbol, name, level = fields[0], fields[1], fields[2]
                named = level in ("some", "most") and symbol[0] in PAUSES
                if symbol in patterns:
                    if named:
                        simple[re.compile(patterns[symbol])] = name
                    else:
                        silent.append(re.compile(patterns[symbol]))
                elif len(symbol) == 1 and named:
                    simple[symbol] = name
    return simple, silent


SIMPLE_SYMBOLS, SILENT_SYMBOLS = named_symbols()


def punctuation_names(text):
    """The names of pause marks the voice says for text. A program's
    assignment sign ":=" is a sign of its own."""
    for own in ORCA_OWN:
        text = text.replace(own, " ")
    text = text.replace(":=", " ")
    names = []
    for symbol, name in SIMPLE_SYMBOLS.items():
        if not isinstance(symbol, str):
            names += [name] * len(symbol.findall(text))
            text = symbol.sub(" ", text)
    for pattern in SILENT_SYMBOLS:
        text = pattern.sub(" ", text)
    names += [SIMPLE_SYMBOLS[c] for c in text if c in SIMPLE_SYMBOLS]
    return names


def presented(role, name, text):
    """Whether Orca has said all it says on a focus move onto a control of
    this role and name: for a radio button its state and role and then its
    place in the group ("1 из 4."), for a push button its role after the
    name. What is still to come of one move must not be taken for what the
    next key made Orca say, however long a loaded machine takes to say it."""
    said = words(text)
    at = said.find(words(name))
    if at < 0:
        return False
    after = said[at + len(words(name)):]
    if role == "radio button":
        return re.search(r"\b\d+ из \d+\b", after) is not None
    if role == "push button":
        return "кнопка" in after
    return True


def words(text):
    """Text compared as a voice hears it: words and numbers alone."""
    return " ".join(re.findall(r"\w+", text.lower()))


class Orca:
    """Orca with speech-dispatcher, in a home of its own under workdir."""

    def __init__(self, workdir):
        self.home = os.path.join(workdir, "home")
        shutil.rmtree(self.home, ignore_errors=True)
        config = os.path.join(self.home, ".config")
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700)
        # speech-dispatcher's own configuration with its sound going to an
        # ALSA device of our own: its default (PulseAudio, absent here) makes
        # the first utterance block, and Orca hears nothing after it.
        shutil.copytree("/etc/speech-dispatcher", os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "a", encoding="utf-8") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\nDefaultLanguage "ru"\n')
        with open(os.path.join(self.home, ".asoundrc"), "w", encoding="utf-8") as asound:
            asound.write('pcm.!default { type file slave.pcm "null" file "/dev/null" format "raw" }\n')
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"), XDG_RUNTIME_DIR=runtime,
                        LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8", LANGUAGE="ru")
        locales = russian_locale(workdir)
        if locales:
            self.env["LOCPATH"] = locales
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs)
        # Orca writes its debug log through a buffer, so that a line can
        # reach the file long after it was spoken; reopened line-buffered,
        # each utterance is there as it is sent to the voice.
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as custom:
            custom.write("import orca.debug as _debug\n"
                         "if _debug.debugFile:\n"
                         "    _name = _debug.debugFile.name\n"
                         "    _debug.debugFile.close()\n"
                         "    _debug.debugFile = open(_name, 'a', encoding='utf-8', buffering=1)\n")
        self.log_path = os.path.join(workdir, "orca-debug.out")
        open(self.log_path, "w").close()
        self.process = subprocess.Popen(["orca", "--user-prefs", prefs, "--debug-file", self.log_path],
                                        env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Read while Orca writes: one line at a time.
        self.log = open(self.log_path, encoding="utf-8", errors="replace", buffering=1)
        self.partial = ""
        self.said = []
        self.listening = False

    def read(self):
        """Takes in whatever Orca has logged since; answers new utterances."""
        new = []
        while True:
            line = self.log.readline()
            if not line:
                break
            if not line.endswith("\n"):
                self.partial += line
                continue
            line, self.partial = self.partial + line, ""
            if LISTENING in line:
                self.listening = True
            m = SPEAKING.match(line)
            if m:
                text = html.unescape(re.sub(r"<[^>]*>", "", m.group(2))).strip()
                when = datetime.combine(datetime.now().date(),
                                        datetime.strptime(m.group(1), "%H:%M:%S.%f").time()).timestamp()
                new.append((when, text))
        self.said.extend(new)
        return new

    def ready(self):
        """Whether Orca has greeted and listens; fails at once if it quit,
        as it does when another Orca of the same user runs."""
        self.read()
        code = self.process.poll()
        if code is not None:
            raise kb.Failure("Orca quit with exit code %d before it listened (another Orca running?)" % code)
        return bool(self.said) and self.listening

    def hear(self, until, timeout=kb.TIMEOUT):
        """What Orca says, as (time, text) pairs, from now until until(the
        pairs so far) holds and for a short while after, as one focus change
        brings several utterances; and whether until held."""
        heard = []
        end = time.monotonic() + timeout
        quiet_from = None
        while time.monotonic() < end:
            new = self.read()
            heard.extend(new)
            if quiet_from is None and until(heard):
                quiet_from = time.monotonic()
            if new and quiet_from is not None:
                quiet_from = time.monotonic()
            if quiet_from is not None and time.monotonic() - quiet_from > 0.4:
                return heard, True
            time.sleep(0.02)
        return heard, quiet_from is not None

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        pid_file = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pid_file, encoding="ascii") as f:
                os.kill(int(f.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass


def russian_locale(workdir):
    """A directory holding ru_RU.UTF-8 when the system lacks it, else None."""
    have = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower() in ("ru_ru.utf8", "ru_ru.utf-8") for name in have):
        return None
    locales = os.path.join(os.path.dirname(os.path.abspath(workdir)), "locale")
    if not os.path.isdir(os.path.join(locales, "ru_RU.UTF-8")):
        os.makedirs(locales, exist_ok=True)
        subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales, "ru_RU.UTF-8")],
                       check=True)
    return locales


class Pupil(kb.Program):
    """The keyboard run, with what Orca says after every key checked."""

    def __init__(self, kind, path, transcript, orca):
        self.orca = orca
        self.transcript = transcript
        self.failures = []
        self.typed = []
        super().__init__(kind, path, open(os.devnull, "w", encoding="utf-8"))

    def note(self, text):
        print(text, file=self.transcript, flush=True)

    def fail(self, text):
        self.failures.append(text)
        self.note("!! " + text)

    def hear(self, until, timeout=kb.TIMEOUT):
        """What Orca says until until(the text so far) holds, and just after."""
        heard, _ = self.orca.hear(lambda pairs: until(" ".join(t for _, t in pairs)), timeout)
        return heard

    def type_into(self, edit, text):
        self.typed.append(text)
        super().type_into(edit, text)

    def check_words(self, heard):
        for _, text in heard:
            # Orca echoes what the pupil types, letter by letter and whole,
            # sometimes after the next key: the pupil's own text.
            if any(text.strip(" .") in typed for typed in self.typed):
                continue
            m = NOT_WORDS[self.kind].search(text)
            if m:
                self.fail("passed to the voice as signs: \"%s\" in \"%s\"" % (m.group(0), text))

    def listings(self, frame):
        """The lines of the window's text fields and listings, longest first:
        read as they stand, their signs are the program's own."""
        lines = set(self.typed)
        stack = [frame]
        while stack:
            obj = stack.pop()
            if kb.role(obj) in ("text", "entry"):
                lines.update(line.strip() for line in kb.Atspi.Text.get_text(obj, 0, -1).split("\n"))
            stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
        return sorted((line for line in lines if line), key=len, reverse=True)

    def check_pauses(self, what, heard, frame=None):
        """No punctuation named in what is said, but for the text of the
        window's listings and fields, which Orca reads as it stands."""
        listings = self.listings(frame) if frame else []
        for _, text in heard:
            for line in listings:
                text = text.replace(line + ".", " ").replace(line, " ")
            names = punctuation_names(text)
            if names:
                self.fail("%s: the voice names %s in \"%s\"" % (what, names, text))

    def review(self, frame):
        """Orca's flat review of a window shown after the first: KP_Add twice
        reads the whole window, KP_7 the line above the focus."""
        labels, _ = self.labels_and_lists(frame)
        openings = [" ".join(words(name).split()[:3]) for name in labels if len(words(name).split()) >= 3]
        self.orca.read()
        self.key("KP_Add", "KP_Add")
        # Read whole, the window's every label is heard.
        heard = self.hear(lambda text: all(o in words(text) for o in openings), timeout=30)
        self.note("[%s | KP_Add twice, the whole window]" % frame.get_name())
        for _, text in heard:
            self.note("    " + text)
        said = words(" ".join(t for _, t in heard))
        missing = [o for o in openings if o not in said]
        if not openings or missing:
            self.fail("the review of \"%s\" did not read its texts %s" % (frame.get_name(), missing or labels))
        self.check_words(heard)
        self.check_pauses("the review of \"%s\"" % frame.get_name(), heard, frame)
        # A line of the review is heard when it says some text of the window.
        texts = set()
        stack = [frame]
        while stack:
            obj = stack.pop()
            if obj is not frame and len(words(obj.get_name() or "").split()) >= 2:
                texts.add(" ".join(words(obj.get_name()).split()[:2]))
            stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
        self.orca.read()
        self.key("KP_7")
        line = self.hear(lambda text: any(t in words(text) for t in texts), timeout=5)
        self.note("[%s | KP_7, the line above]" % frame.get_name())
        for _, text in line:
            self.note("    " + text)
        if not any(t in words(" ".join(text for _, text in line)) for t in texts):
            self.fail("KP_7 on \"%s\" read no line of it" % frame.get_name())
        # Back to the focus, which the review leaves where it was.
        self.key("KP_Subtract")
        self.hear(lambda text: bool(text.strip()), timeout=5)

    def step(self, label, obj):
        super().step(label, obj)
        frame = self.active_frame()
        name = obj.get_name() or ""
        role = kb.role(obj)
        group = obj.get_parent().get_name() if role == "radio button" else ""
        # Tab, an arrow or a new window move the focus, which Orca names;
        # Space and typing are answered with the new state or the letters.
        moved = label in ("shown", "Tab", "Down")
        heard = self.hear(lambda text: presented(role, name, text) if moved and name else bool(text))
        self.note("[%s | %s] %s \"%s\"" % (frame.get_name(), label, role, name))
        for _, text in heard:
            self.note("    " + text)
        self.check_words(heard)
        self.check_pauses("on \"%s\", %s" % (frame.get_name(), label), heard, frame)
        said = words(" ".join(t for _, t in heard))
        if moved and name and words(name) not in said:
            self.fail("focus on %s \"%s\" not spoken" % (role, name))
        if label == "shown":
            self.check_pauses("the name of window \"%s\"" % frame.get_name(), [(0, frame.get_name())])
            self.windows_shown = getattr(self, "windows_shown", 0) + 1
            if self.windows_shown == 2:
                self.review(frame)
            if words(frame.get_name()) not in said:
                self.fail("window \"%s\" not announced on appearing" % frame.get_name())
            elif not re.match(r"^(Вопрос|Результат)", frame.get_name()):
                self.fail("window name \"%s\" does not say what it asks" % frame.get_name())
        if role == "radio button" and label == "Tab":
            # The question, number first, is heard before its first option.
            if not kb.question_number(group):
                self.fail("group \"%s\" has no number" % group)
            at_group, at_item = said.find(words(group)), said.find(words(name), len(words(group)))
            if at_group < 0 or at_item < at_group:
                self.fail("question \"%s\" not heard whole before its option" % group)
        number = kb.question_number(group) if role == "radio button" else kb.question_number(name)
        if number in LETTER_ANSWERS[self.kind] and role == "radio button" and label in ("Tab", "Down"):
            letters = LETTER_ANSWERS[self.kind][number][obj.get_index_in_parent()]
            spelled = " ".join(LETTER_NAMES[letter] for letter in letters)
            if spelled not in said:
                self.fail("the letters %s of %s heard as %s" % (letters, number, [t for _, t in heard]))
        decimal = DECIMALS[self.kind].get(number) if role == "text" and label in ("shown", "Tab") else None
        if decimal and decimal not in said:
            self.fail("the listing of %s does not say \"%s\": %s" % (number, decimal, [t for _, t in heard]))
        if number and number.startswith("B") and label == "Tab":
            if not re.search(r"\bбэ %s\b" % number[1:], said):
                self.fail("part B's %s not heard as \"бэ %s\": %s" % (number, number[1:], [t for _, t in heard]))
        if role == "radio button" and label == "Down":
            if group and words(group) in said:
                self.fail("an arrow repeated the question \"%s\"" % group)
            texts = [t for _, t in heard]
            if len(set(texts)) != len(texts):
                self.fail("an arrow spoke twice: %s" % texts)
            if not re.search(r"\b\d+ из \d+\b", " ".join(texts)):
                self.fail("no position in the group spoken for \"%s\"" % name)

    def result_window(self, frame, button):
        outcomes = []
        for press in range(2):
            self.orca.read()
            pressed = time.time()
            self.key("Return")
            heard = self.hear(lambda text: "Верно" in text, timeout=15)
            self.note("[%s | Return, press %d]" % (frame.get_name(), press + 1))
            for when, text in heard:
                self.note("    +%.2f s  %s" % (when - pressed, text))
            self.check_words(heard)
            self.check_pauses("the press of \"%s\"" % button.get_name(), heard, frame)
            outcome = [(when, text[text.index("Верно"):]) for when, text in heard if "Верно" in text]
            if not outcome:
                self.fail("the result was not spoken on the press")
                continue
            when, text = outcome[0]
            if when - pressed > RESULT_DEADLINE:
                self.fail("the result was spoken %.2f s after the press" % (when - pressed))
            outcomes.append(text)
        return outcomes[-1] if outcomes else ""

    def where_am_i(self, label):
        """Orca's "where am I" (KP_Enter) on the focused control."""
        self.orca.read()
        self.key("KP_Enter")
        heard = self.hear(lambda text: bool(text))
        self.note("[%s | KP_Enter, where am I]" % label)
        for _, text in heard:
            self.note("    " + text)
        self.check_words(heard)
        self.check_pauses("\"where am I\" on %s" % label, heard)
        return " ".join(text for _, text in heard)

    def result_list(self, rows, wrong):
        """Tab into the result list and down its rows: each is heard as the
        question it names or as "нет ошибки", never as "0" or an empty row."""
        self.orca.read()
        self.key("Tab")
        first = "вопрос %s" % wrong[0] if wrong and wrong[0] in ("1", "А1") else "нет ошибки"
        heard = self.hear(lambda text: first in text)
        self.note("[result list | Tab]")
        for _, text in heard:
            self.note("    " + text)
        if first not in " ".join(t for _, t in heard):
            self.fail("entering the result list, its first row \"%s\" was not heard" % first)
        # Down to the last row, then Home to the first.
        self.note("[result list | Down to the last row, Home]")
        for key in ["Down"] * (rows - 1) + ["Home"]:
            self.key(key)
            moved = self.hear(lambda text: bool(text))
            for _, text in moved:
                self.note("    " + text)
            heard += moved
        self.check_words(heard)
        self.check_pauses("the result list", heard)
        texts = [text.strip(" .") for _, text in heard]
        bare = [text for text in texts if text in ("", "0") or re.fullmatch(r"0\b.*", text)]
        if bare:
            self.fail("result rows heard as %s" % bare)
        said = " ".join(texts)
        for number in wrong:
            if not re.search(r"\bвопрос %s\b" % re.escape(number), said):
                self.fail("the wrong question %s not heard in the result list" % number)
        if said.count("нет ошибки") + len(re.findall(r"\bвопрос (?:[АВ]|бэ )?\d+", said)) < rows:
            self.fail("%d rows, not all heard: %s" % (rows, texts))


def main():
    kind, path, transcript_path, workdir = sys.argv[1:5]
    os.makedirs(workdir, exist_ok=True)
    answers = dict(kb.right_answers(kind))
    wrong = kb.WRONG[kind]
    answers.update(wrong)
    # Typed Cyrillic answers keep their letters only with a Russian group in
    # the keyboard map, which xdotool then switches to instead of remapping.
    subprocess.run(["setxkbmap", "-layout", "us,ru"], check=True)
    orca = Orca(workdir)
    transcript = open(transcript_path, "w", encoding="utf-8")
    pupil = None
    try:
        kb.poll("Orca to greet and listen", lambda: orca.ready(), 60)
        transcript.write("Orca: %s\n" % orca.said[0][1])
        kb.Atspi.init()
        pupil = Pupil(kind, path, transcript, orca)
        seen = set()
        while True:
            answered = len(seen)
            frame, button = pupil.window(answers, seen)
            if len(seen) == answered == len(answers):
                break
            previous = frame.get_name()
            pupil.key("Return")
            kb.poll("the next window",
                    lambda: (lambda f: f and f.get_name() != previous)(pupil.active_frame()))
        said = pupil.result_window(frame, button)
        count = len(answers) - len(wrong)
        total = len(answers)
        if not said.startswith("Верно %d из %d." % (count, total)):
            pupil.fail("the result \"%s\" does not give %d of %d" % (said, count, total))
        spoken_wrong = re.findall(r"(?:[АВ]|бэ )?\d+", said.split(".", 1)[1] if "." in said else "")
        expected = [kb.spoken_number(n) if kind == "logictest" else n[1:]
                    for n in sorted(wrong, key=lambda n: (n[0], int(n[1:])))]
        if spoken_wrong != expected:
            pupil.fail("the result names %s, not the wrong questions %s" % (spoken_wrong, expected))
        # Asked again with "where am I", the result button tells the count
        # and the wrong questions.
        again = pupil.where_am_i(frame.get_name())
        if str(count) not in again or any(number not in again for number in expected):
            pupil.fail("\"where am I\" on the result button gives \"%s\"" % again)
        pupil.result_list(len(answers), expected)
        transcript.write("%s: %d utterances, %d failures\n" % (kind, len(orca.said), len(pupil.failures)))
        if pupil.failures:
            raise kb.Failure("; ".join(pupil.failures[:10]))
        print("%s: result heard \"%s\"; transcript %s" % (kind, said, transcript_path))
    finally:
        if pupil:
            pupil.close()
        orca.close()
        transcript.close()


if __name__ == "__main__":
    try:
        main()
    except kb.Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
