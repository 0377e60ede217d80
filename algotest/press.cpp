// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "press.h"

#include "application.h"
#include "radiogroup.h"

namespace algo {

results::Snapshot TakeSnapshot(TallyResult &tally)
{
    results::Snapshot snapshot;
    Selections selections{};
    for (std::size_t slot = 0; slot < QuestionTable.size(); ++slot) {
        const Question &question = QuestionTable[slot];
        const TForm *window = Application->FindForm(QString::fromLatin1(question.window));
        if (!window)
            qFatal("the answer key names a window %s that the program lacks", question.window);
        const TRadioGroup *group = window->Control<TRadioGroup>(question.radioGroup);
        const int selected = group->ItemIndex();
        selections[slot] = selected;
        results::QuestionAnswer answer;
        answer.number = question.number;
        // The result list names a wrong question by its number.
        answer.name = QString::number(answer.number);
        if (const QStringList items = group->Items(); selected >= 0 && selected < items.size())
            answer.answer = items[selected];
        answer.right = selected == question.correctItem;
        snapshot.answers.push_back(std::move(answer));
        snapshot.chosen.push_back(selected);
    }
    // Every press starts from nothing, so a corrected answer is counted as it
    // now stands and the list never grows past one line per question.
    tally = Tally(selections);
    snapshot.right = tally.correctCount;
    snapshot.total = kQuestionCount;
    snapshot.lines = ResultLines(tally.errorSlots);
    for (const QString &line : snapshot.lines)
        if (line != u"0")
            snapshot.wrong << line;
    return snapshot;
}

} // namespace algo
