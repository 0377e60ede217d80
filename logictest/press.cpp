// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "press.h"

#include "application.h"
#include "edit.h"
#include "radiogroup.h"

namespace logic {

results::Snapshot TakeSnapshot(const Score &score)
{
    results::Snapshot snapshot;
    for (std::size_t slot = 0; slot < QuestionTable.size(); ++slot) {
        const Question &question = QuestionTable[slot];
        const TForm *window = Application->FindForm(QString::fromLatin1(question.window));
        if (!window)
            qFatal("the answer key names a window %s that the program lacks", question.window);
        results::QuestionAnswer answer;
        answer.number = static_cast<int>(slot) + 1;
        answer.name = QString::fromLatin1(question.label);
        int selected = -1;
        if (question.correctItem >= 0) {
            const auto *group = window->Control<TRadioGroup>(question.control);
            selected = group->ItemIndex();
            if (const QStringList items = group->Items(); selected >= 0 && selected < items.size())
                answer.answer = items[selected];
        } else if (const QString typed = window->Control<TEdit>(question.control)->Text(); !typed.isEmpty()) {
            answer.answer = typed;
        }
        // The verdict of the window's own check, which may be older than
        // the answer now on it: the pupil is scored as the check found it.
        answer.right = score.LatestVerdict(static_cast<int>(slot));
        snapshot.answers.push_back(std::move(answer));
        snapshot.chosen.push_back(selected);
    }
    snapshot.right = score.CorrectCount();
    snapshot.total = kQuestionCount;
    snapshot.lines = score.ResultLines();
    snapshot.wrong = snapshot.lines;
    snapshot.wrong.removeAll(QString());
    return snapshot;
}

} // namespace logic
