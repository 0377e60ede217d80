// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>
#include <QStringList>

// Texts as a Russian voice should read them. The windows write question
// numbers with a Latin or a Cyrillic letter alike ("A2", "А3"), and a voice
// spells a Latin one as an English letter; the logic test writes formulas in
// a notation of its own ("¬(¬K)^L v N ^ M"), whose signs a screen reader
// names as punctuation and whose Latin "v" it reads as a letter. What is shown
// on screen never changes: only what the windows tell a screen reader.
namespace speech {

// How much of a text to put into words.
enum class Notation {
    // Question numbers only: "A2)" becomes "А2)".
    Plain,
    // Question numbers and formulas: the signs become "не", "и", "или",
    // "следует", "равносильно", "равно", comparisons and arithmetic in
    // words, brackets "скобка открывается" / "скобка закрывается", and each
    // one-letter Latin variable is called by its letter's Russian name.
    Formulas,
};

QString Spoken(const QString &text, Notation notation);

// What a voice would get wrong in a program's listing, which is read as it
// stands: its decimal numbers, whose point a voice drops ("0.1" is heard
// "ноль один"), each in words with the line it is on: "Строка 1, число ноль
// целых одна десятая." Empty when the listing holds none.
QString DecimalNumbers(const QString &listing);

// A test's outcome in words, as a pupil who cannot see the result window
// hears it: "Верно 12 из 14. Ошибки в вопросах 2 и 13." or "... Ошибок нет."
// (no colon, which a voice names).
// The wrong questions are given as the window lists them.
QString Outcome(int correct, int total, const QStringList &wrong);

// The lines of a result list as a voice reads them, one for one: a line that
// names a wrong question ("2", "A5") is "вопрос 2", "вопрос А5"; a line that
// names none ("0" or empty) is "нет ошибки".
QStringList ResultRows(const QStringList &lines);

} // namespace speech
