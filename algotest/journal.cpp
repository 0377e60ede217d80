// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal.h"

#include "application.h"
#include "radiogroup.h"
#include "session.h"

namespace algo {

void JournalPress(const Selections &selections, const TallyResult &result)
{
    results::Session *session = results::Session::Current();
    if (!session)
        return;
    std::vector<results::QuestionAnswer> answers;
    QStringList wrong;
    for (std::size_t slot = 0; slot < QuestionTable.size(); ++slot) {
        const Question &question = QuestionTable[slot];
        results::QuestionAnswer answer;
        answer.number = question.number;
        // The result list names a wrong question by its number.
        answer.name = QString::number(answer.number);
        const int selected = selections[slot];
        if (selected >= 0) {
            const TForm *window = Application->FindForm(QString::fromLatin1(question.window));
            const QStringList items = window->Control<TRadioGroup>(question.radioGroup)->Items();
            if (selected < items.size())
                answer.answer = items[selected];
        }
        answer.right = selected == question.correctItem;
        answers.push_back(std::move(answer));
    }
    // The wrong questions as the result list gives them.
    for (const QString &line : ResultLines(result.errorSlots))
        if (line != u"0")
            wrong << line;
    session->Press(result.correctCount, kQuestionCount, wrong, std::move(answers));
}

} // namespace algo
