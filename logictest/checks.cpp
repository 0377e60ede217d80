#include "checks.h"

#include "text.h"

#include <algorithm>
#include <initializer_list>

namespace logic {

namespace {

// The expression of B1 is true for five assignments of A, B, C, D, and the
// question asks for any one of them.
const char *const kB1[] = {"0011", "0100", "0101", "1100", "1101"};
const char *const kB2[] = {"Алекс"};
const char *const kB3[] = {"Андрей"};
const char *const kB4[] = {"Сталкер"};
// Latin letters, although the question writes its sample answers with the
// Cyrillic look-alikes.
const char *const kB5[] = {"DCBA"};
const char *const kB6[] = {"Антон"};

// Visits the rows of one window in slot order, pairing each with the next
// answer the window handed over.
template <class Answer> void CheckWindow(Score &score, int window, std::initializer_list<Answer> answers)
{
    auto answer = answers.begin();
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        const Question &question = QuestionTable[slot];
        if (question.window != window)
            continue;
        Q_ASSERT(answer != answers.end());
        score.Record(slot, IsRight(question, *answer++));
    }
    Q_ASSERT(answer == answers.end());
}

} // namespace

const std::array<Question, kQuestionCount> QuestionTable{{
    {.label = "A1", .window = 1, .control = "RadioGroup1", .correctItem = 3},
    {.label = "A2", .window = 1, .control = "RadioGroup2", .correctItem = 2},
    {.label = "A3", .window = 1, .control = "RadioGroup3", .correctItem = 1},
    {.label = "A4", .window = 2, .control = "RadioGroup1", .correctItem = 1},
    {.label = "A5", .window = 2, .control = "RadioGroup2", .correctItem = 2},
    {.label = "A6", .window = 3, .control = "RadioGroup1", .correctItem = 2},
    {.label = "A7", .window = 3, .control = "RadioGroup2", .correctItem = 1},
    {.label = "A8", .window = 3, .control = "RadioGroup3", .correctItem = 0},
    {.label = "A9", .window = 4, .control = "RadioGroup1", .correctItem = 3},
    {.label = "A10", .window = 4, .control = "RadioGroup2", .correctItem = 1},
    {.label = "A11", .window = 4, .control = "RadioGroup3", .correctItem = 1},
    {.label = "A12", .window = 5, .control = "RadioGroup1", .correctItem = 3},
    {.label = "A13", .window = 5, .control = "RadioGroup2", .correctItem = 1},
    {.label = "A14", .window = 6, .control = "RadioGroup1", .correctItem = 1},
    {.label = "A15", .window = 6, .control = "RadioGroup2", .correctItem = 2},
    {.label = "A16", .window = 7, .control = "RadioGroup1", .correctItem = 0},
    {.label = "A17", .window = 7, .control = "RadioGroup2", .correctItem = 3},
    {.label = "B1", .window = 8, .control = "Edit1", .acceptedTexts = kB1},
    {.label = "B2", .window = 8, .control = "Edit2", .acceptedTexts = kB2},
    {.label = "B3", .window = 8, .control = "Edit3", .acceptedTexts = kB3},
    {.label = "B4", .window = 9, .control = "Edit1", .acceptedTexts = kB4},
    {.label = "B5", .window = 9, .control = "Edit2", .acceptedTexts = kB5},
    {.label = "B6", .window = 10, .control = "Edit1", .acceptedTexts = kB6},
}};

bool IsRight(const Question &question, int itemIndex)
{
    return question.correctItem >= 0 && itemIndex == question.correctItem;
}

bool IsRight(const Question &question, const QString &typed)
{
    return std::ranges::any_of(question.acceptedTexts, [&typed](const char *accepted) {
        return cp1251::sameBytes(typed, QString::fromUtf8(accepted));
    });
}

void Score::Record(int slot, bool right)
{
    Q_ASSERT(slot >= 0 && slot < kQuestionCount);
    m_verdicts[static_cast<std::size_t>(slot)] = right ? Verdict::Right : Verdict::Wrong;
}

int Score::CorrectCount() const
{
    return static_cast<int>(std::ranges::count(m_verdicts, Verdict::Right));
}

std::array<QString, kQuestionCount> Score::ErrorLabels() const
{
    std::array<QString, kQuestionCount> labels;
    for (std::size_t slot = 0; slot < labels.size(); ++slot) {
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
    const auto labels = ErrorLabels();
    return QStringList(labels.begin(), labels.end());
}

void CheckForm1(Score &score, int a1, int a2, int a3)
{
    CheckWindow(score, 1, {a1, a2, a3});
}

void CheckForm2(Score &score, int a4, int a5)
{
    CheckWindow(score, 2, {a4, a5});
}

void CheckForm3(Score &score, int a6, int a7, int a8)
{
    CheckWindow(score, 3, {a6, a7, a8});
}

void CheckForm4(Score &score, int a9, int a10, int a11)
{
    CheckWindow(score, 4, {a9, a10, a11});
}

void CheckForm5(Score &score, int a12, int a13)
{
    CheckWindow(score, 5, {a12, a13});
}

void CheckForm6(Score &score, int a14, int a15)
{
    CheckWindow(score, 6, {a14, a15});
}

void CheckForm7(Score &score, int a16, int a17)
{
    CheckWindow(score, 7, {a16, a17});
}

void CheckForm8(Score &score, const QString &b1, const QString &b2, const QString &b3)
{
    CheckWindow(score, 8, {b1, b2, b3});
}

void CheckForm9(Score &score, const QString &b4, const QString &b5)
{
    CheckWindow(score, 9, {b4, b5});
}

void CheckForm10(Score &score, const QString &b6)
{
    CheckWindow(score, 10, {b6});
}

} // namespace logic
