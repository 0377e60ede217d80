// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal.h"

#include "application.h"
#include "edit.h"
#include "radiogroup.h"
#include "session.h"

namespace logic {

// Collects one entry per key row, pairing the answer now on the window with the verdict from that
// window's last check, and hands the lot to the current session. The two can differ if the pupil
// changed an answer without pressing that page's button again. Without a session it returns before
// touching any window.
void JournalPress(const Score &score)
{
    results::Session *session = results::Session::Current();
    if (!session)
        return;
    std::vector<results::QuestionAnswer> answers;
    for (std::size_t slot = 0; slot < QuestionTable.size(); ++slot) {
        const Question &question = QuestionTable[slot];
        const TForm *window = Application->FindForm(QString::fromLatin1(question.window));
        results::QuestionAnswer answer;
        answer.number = static_cast<int>(slot) + 1;
        answer.name = QString::fromLatin1(question.label);
        if (question.correctItem >= 0) {
            const auto *group = window->Control<TRadioGroup>(question.control);
            const int selected = group->ItemIndex();
            const QStringList items = group->Items();
            // With no selection the index is -1 and the answer stays unset, as it does for an
            // empty edit field.
            if (selected >= 0 && selected < items.size())
                answer.answer = items[selected];
        } else if (const QString typed = window->Control<TEdit>(question.control)->Text(); !typed.isEmpty()) {
            answer.answer = typed;
        }
        answer.right = score.LatestVerdict(static_cast<int>(slot));
        answers.push_back(std::move(answer));
    }
    QStringList wrong = score.ResultLines();
    // ResultLines has 23 entries, empty where nothing was found wrong; only the labels of wrong
    // answers go to the journal.
    wrong.removeAll(QString());
    session->Press(score.CorrectCount(), kQuestionCount, wrong, std::move(answers));
}

} // namespace logic
