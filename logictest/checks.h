#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

// The answer key of the logic test and the verdicts on the pupil's answers.
// Nothing here knows about windows: each question window hands over what its
// radio groups and edit fields hold, and the result window reads the verdicts.
namespace logic {

inline constexpr int kQuestionCount = 23;

// One question: the window and control that carry its answer, and what is
// right. The slot of a question is its row in QuestionTable.
struct Question {
    // Written on the result window when the answer is wrong; plain ASCII,
    // unlike the look-alike Cyrillic letters in the windows' own texts.
    const char *label;
    // N of the window FormN that asks it.
    int window;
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

// One check per question window, each taking the window's answers in slot
// order: the ItemIndex of each radio group or the Text of each edit field.
void CheckForm1(Score &score, int a1, int a2, int a3);
void CheckForm2(Score &score, int a4, int a5);
void CheckForm3(Score &score, int a6, int a7, int a8);
void CheckForm4(Score &score, int a9, int a10, int a11);
void CheckForm5(Score &score, int a12, int a13);
void CheckForm6(Score &score, int a14, int a15);
void CheckForm7(Score &score, int a16, int a17);
void CheckForm8(Score &score, const QString &b1, const QString &b2, const QString &b3);
void CheckForm9(Score &score, const QString &b4, const QString &b5);
void CheckForm10(Score &score, const QString &b6);

} // namespace logic
