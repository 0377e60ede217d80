// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "checks.h"

#include "cp1251.h"

#include <algorithm>

namespace logic {

namespace {

// The expression of B1 is true for five assignments of A, B, C, D, and the
// question asks for any one of them.
const char *const kB1[] = {"0011", "0100", "0101", "1100", "1101"};
// If Алекс is the thief, his own denial and the claims of Боб and Том are false, and only Джек's
// denial is true.
const char *const kB2[] = {"Алекс"};
// With Андрей as champion both of his statements hold, while the claims of Егор and Борис all
// fail.
const char *const kB3[] = {"Андрей"};
// A win by Сталкер makes both claims of the second fan false and contradicts nothing said by the
// other two.
const char *const kB4[] = {"Сталкер"};
// Latin letters, although the question writes its sample answers with the
// Cyrillic look-alikes.
const char *const kB5[] = {"DCBA"};
const char *const kB6[] = {"Антон"};

} // namespace

// The row position is the slot that Score uses as its index, and the journal numbers questions as
// slot plus one, so reordering rows renumbers them. correctItem counts from zero. Rows B1 to B6
// leave it at -1, which tells CheckWindow to read an edit field. Keep kQuestionCount equal to the
// number of rows: with too few, the array would end in rows holding null names.
const std::array<Question, kQuestionCount> QuestionTable{{
    {.label = "A1", .window = "Form1", .control = "RadioGroup1", .correctItem = 3},
    {.label = "A2", .window = "Form1", .control = "RadioGroup2", .correctItem = 2},
    {.label = "A3", .window = "Form1", .control = "RadioGroup3", .correctItem = 1},
    {.label = "A4", .window = "Form2", .control = "RadioGroup1", .correctItem = 1},
    {.label = "A5", .window = "Form2", .control = "RadioGroup2", .correctItem = 2},
    {.label = "A6", .window = "Form3", .control = "RadioGroup1", .correctItem = 2},
    {.label = "A7", .window = "Form3", .control = "RadioGroup2", .correctItem = 1},
    {.label = "A8", .window = "Form3", .control = "RadioGroup3", .correctItem = 0},
    {.label = "A9", .window = "Form4", .control = "RadioGroup1", .correctItem = 3},
    {.label = "A10", .window = "Form4", .control = "RadioGroup2", .correctItem = 1},
    {.label = "A11", .window = "Form4", .control = "RadioGroup3", .correctItem = 1},
    {.label = "A12", .window = "Form5", .control = "RadioGroup1", .correctItem = 3},
    {.label = "A13", .window = "Form5", .control = "RadioGroup2", .correctItem = 1},
    {.label = "A14", .window = "Form6", .control = "RadioGroup1", .correctItem = 1},
    {.label = "A15", .window = "Form6", .control = "RadioGroup2", .correctItem = 2},
    {.label = "A16", .window = "Form7", .control = "RadioGroup1", .correctItem = 0},
    {.label = "A17", .window = "Form7", .control = "RadioGroup2", .correctItem = 3},
    {.label = "B1", .window = "Form8", .control = "Edit1", .acceptedTexts = kB1},
    {.label = "B2", .window = "Form8", .control = "Edit2", .acceptedTexts = kB2},
    {.label = "B3", .window = "Form8", .control = "Edit3", .acceptedTexts = kB3},
    {.label = "B4", .window = "Form9", .control = "Edit1", .acceptedTexts = kB4},
    {.label = "B5", .window = "Form9", .control = "Edit2", .acceptedTexts = kB5},
    {.label = "B6", .window = "Form10", .control = "Edit1", .acceptedTexts = kB6},
}};

bool IsRight(const Question &question, int itemIndex)
{
    // The first test is needed because a typed question has correctItem -1, and an empty
    // selection, also -1, would otherwise compare equal and pass.
    return question.correctItem >= 0 && itemIndex == question.correctItem;
}

bool IsRight(const Question &question, const QString &typed)
{
    // A radio question has no accepted texts, and any_of over an empty span is false, so it can
    // never be right through this overload.
    return std::ranges::any_of(question.acceptedTexts, [&typed](const char *accepted) {
        // The accepted texts hold Cyrillic as UTF-8, which fromLatin1 would turn into different
        // characters.
        return cp1251::sameTyped(typed, QString::fromUtf8(accepted));
    });
}

void Score::Record(int slot, bool right)
{
    // Callers have to pass 0 to 22; Q_ASSERT checks this only in builds that keep assertions.
    Q_ASSERT(slot >= 0 && slot < kQuestionCount);
    m_verdicts[static_cast<std::size_t>(slot)] = right ? Verdict::Right : Verdict::Wrong;
}

std::optional<bool> Score::LatestVerdict(int slot) const
{
    // A negative slot becomes a huge unsigned value in the cast, so at() throws for it just as for
    // one past the end.
    const Verdict verdict = m_verdicts.at(static_cast<std::size_t>(slot));
    if (verdict == Verdict::Unchecked)
        return std::nullopt;
    return verdict == Verdict::Right;
}

int Score::CorrectCount() const
{
    // Wrong and Unchecked both stay out of the count, so it can't tell a missed question from a
    // page not yet checked.
    return static_cast<int>(std::ranges::count(m_verdicts, Verdict::Right));
}

std::array<QString, kQuestionCount> Score::ErrorLabels() const
{
    std::array<QString, kQuestionCount> labels;
    for (std::size_t slot = 0; slot < labels.size(); ++slot) {
        // Slots that are right or unchecked keep the default empty string, so a label's position
        // still gives its slot.
        if (m_verdicts[slot] == Verdict::Wrong)
            labels[slot] = QString::fromLatin1(QuestionTable[slot].label);
    }
    return labels;
}

QString Score::CountText() const
{
    return QString::number(CorrectCount());
}

QStringList Score::ResultLines() const
{
    // The array is kept in a local because begin and end have to come from the same object; two
    // calls to ErrorLabels would give iterators into different arrays.
    const auto labels = ErrorLabels();
    return QStringList(labels.begin(), labels.end());
}

// Starts with every question unchecked, since Unchecked is the zero value of Verdict.
Score CurrentScore;

} // namespace logic
