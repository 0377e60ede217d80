// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class TForm;

// The answer key of the logic test and the verdicts on the pupil's answers.
// A question window's button has CheckWindow judge the questions the key
// places on that window, reading their radio groups and edit fields by the
// names the key gives; the result window reads the verdicts. The rest knows
// nothing of windows.
namespace logic {

inline constexpr int kQuestionCount = 23;

// One question: the window and control that carry its answer, and what is
// right. The slot of a question is its row in QuestionTable.
struct Question {
    // Written on the result window when the answer is wrong; plain ASCII,
    // unlike the look-alike Cyrillic letters in the windows' own texts.
    const char *label;
    // Object name of the window that asks it ("Form8").
    const char *window;
    // Object name of the radio group or edit field on that window.
    const char *control;
    // The right item of a radio group; -1 for a typed answer.
    int correctItem = -1;
    // Every text that counts as right for a typed answer, compared by its
    // code-page bytes.
    std::span<const char *const> acceptedTexts = {};
};

extern const std::array<Question, kQuestionCount> QuestionTable;

// A selection of -1 (nothing selected) is never right.
bool IsRight(const Question &question, int itemIndex);
// Byte for byte in code page 1251: no trimming, case and look-alikes count.
bool IsRight(const Question &question, const QString &typed);

// The latest verdict on each question. A window's button judges its questions
// again on every press and the new verdict replaces the old one, so a pupil
// who goes back and corrects an answer is scored on the correction, and a
// second press counts nothing twice.
class Score final {
public:
    void Record(int slot, bool right);

    // The latest check's verdict on a question; none before its first check.
    std::optional<bool> LatestVerdict(int slot) const;

    // Questions whose latest check found them right.
    int CorrectCount() const;
    // Per slot, the question's label while its latest check found it wrong;
    // empty when it was right or has not been checked.
    std::array<QString, kQuestionCount> ErrorLabels() const;

    // The count in decimal, as the result window shows it.
    QString CountText() const;
    // ErrorLabels in slot order, empty entries included.
    QStringList ResultLines() const;

private:
    enum class Verdict : std::uint8_t { Unchecked, Right, Wrong };
    std::array<Verdict, kQuestionCount> m_verdicts{};
};

// The verdicts of the running program, from the first question window's
// press to the result window.
extern Score CurrentScore;

// Judges every question the key places on window, as its radio groups and
// edit fields stand now, and records the verdicts in score. A control the key
// names but the window lacks stops the program, as a layout fault does.
void CheckWindow(const TForm &window, Score &score = CurrentScore);

} // namespace logic
