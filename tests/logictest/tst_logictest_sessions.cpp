// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "logic_windows.h"
#include "random_session.h"

#include <QTest>

#include <array>
#include <optional>

using namespace logictest;

// Thousands of random actions on the real windows, checked against a model
// of the result written here from the rules alone: a question window's
// button judges that window's questions as they stand at the press, the
// latest judgement of each question is what counts, and "результат" shows
// how many of those are right and, per question, its label while its latest
// judgement is wrong. A typed answer is right only when it is one of the
// accepted texts exactly, character for character.
class TestLogicSessions final : public QObject {
    Q_OBJECT

private slots:
    void randomSessions_data();
    void randomSessions();
    void memoryStaysFlat();
};

namespace {

constexpr int kSteps = 1500;
constexpr auto kQuestions = logic::QuestionTable.size();

class Model {
public:
    // The window's button has just been pressed.
    void Judge(const TForm *window)
    {
        for (std::size_t slot = 0; slot < kQuestions; ++slot) {
            const logic::Question &question = logic::QuestionTable[slot];
            if (window->objectName() != QLatin1String(question.window))
                continue;
            const QString control = QString::fromLatin1(question.control);
            if (question.correctItem >= 0) {
                m_right[slot] = Find<TRadioGroup>(window, control)->ItemIndex() == question.correctItem;
            } else {
                const QString typed = Find<TEdit>(window, control)->Text();
                bool right = false;
                for (const char *accepted : question.acceptedTexts)
                    right = right || typed == QString::fromUtf8(accepted);
                m_right[slot] = right;
            }
        }
    }

    QString Count() const
    {
        return QString::number(std::count(m_right.begin(), m_right.end(), std::optional<bool>(true)));
    }

    QStringList Lines() const
    {
        QStringList lines;
        for (std::size_t slot = 0; slot < kQuestions; ++slot)
            lines << (m_right[slot] == false ? QString::fromLatin1(logic::QuestionTable[slot].label)
                                             : QString());
        return lines;
    }

private:
    std::array<std::optional<bool>, kQuestions> m_right{};
};

} // namespace

void TestLogicSessions::randomSessions_data()
{
    AddSeedRows();
}

void TestLogicSessions::randomSessions()
{
    QFETCH(quint32, seed);
    Windows windows;
    windows.Form(QStringLiteral("Form1"))->Show();
    Model model;
    // Each runs right after the window's own handler, whatever pressed it.
    for (int n = 1; n <= 10; ++n) {
        TForm *window = windows.Form(QStringLiteral("Form%1").arg(n));
        connect(Find<TButton>(window, QStringLiteral("Button1")), &QPushButton::clicked, window,
                [&model, window] { model.Judge(window); });
    }
    TForm *result = windows.Form(QStringLiteral("Form11"));
    RunCheckedSession(seed, kSteps, Find<TButton>(result, QStringLiteral("Button1")),
                      Find<TLabel>(result, QStringLiteral("Label1")),
                      Find<TListBox>(result, QStringLiteral("ListBox2")), [&model] {
                          return ExpectedResult{model.Count(), model.Lines()};
                      });
}

// Pressing every window's button over and over keeps the result list at one
// line per question and the process at the memory it settled at.
void TestLogicSessions::memoryStaysFlat()
{
    Windows windows;
    ReplaceText(Find<TEdit>(windows.Form(QStringLiteral("Form10")), QStringLiteral("Edit1")),
                QString::fromUtf8("Антон"));
    const auto resident = PressEveryButton(windows.All(), 10000);
    QCOMPARE(
        Find<TListBox>(windows.Form(QStringLiteral("Form11")), QStringLiteral("ListBox2"))->Items().Count(),
        int(kQuestions));
    QCOMPARE(Find<TLabel>(windows.Form(QStringLiteral("Form11")), QStringLiteral("Label1"))->Caption(),
             QStringLiteral("1"));
    ExpectFlatResidentMemory(resident);
}

PROGRAM_TEST_MAIN(TestLogicSessions)

#include "tst_logictest_sessions.moc"
