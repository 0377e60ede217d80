// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The one part of the key's checks that reads windows, kept apart from the
// key so that the key links no GUI.

#include "checks.h"

#include "edit.h"
#include "form.h"
#include "radiogroup.h"

namespace logic {

void CheckWindow(const TForm &window, Score &score)
{
    for (std::size_t slot = 0; slot < QuestionTable.size(); ++slot) {
        const Question &question = QuestionTable[slot];
        if (window.objectName() != QLatin1String(question.window))
            continue;
        const bool right = question.correctItem >= 0
                               ? IsRight(question, window.Control<TRadioGroup>(question.control)->ItemIndex())
                               : IsRight(question, window.Control<TEdit>(question.control)->Text());
        score.Record(static_cast<int>(slot), right);
    }
}

} // namespace logic
