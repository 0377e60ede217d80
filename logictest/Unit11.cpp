// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit11.h"

#include "checks.h"
#include "press.h"
#include "session.h"
#include "speech.h"

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 16, .top = 40, .width = 83, .height = 13,
     .caption = "Верные ответы:"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 328, .top = 40, .width = 96, .height = 13,
     .caption = "Неверные ответы:"},
    {.kind = ControlKind::Label, .name = "Label3", .left = 16, .top = 59, .width = 137, .height = 97},
    {.kind = ControlKind::ListBox, .name = "ListBox2", .left = 328, .top = 59, .width = 121, .height = 398,
     .tabOrder = 0, .labelledBy = "Label2"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 200, .top = 8, .width = 75, .height = 25,
     .tabOrder = 1, .caption = "результат", .onClick = OnClick<&TForm11::Button1Click>},
};
// clang-format on

} // namespace

const FormLayout TForm11::Layout{.name = "Form11",
                                 .caption = "Результат",
                                 .clientWidth = 500,
                                 .clientHeight = 483,
                                 .controls = kControls,
                                 .accessibleName = "Результат теста. Кнопка «результат» — клавишей Tab.",
                                 .notation = speech::Notation::Formulas};
TFormPointer<TForm11> Form11;

TForm11::TForm11() : TForm(Layout)
{
}

void TForm11::Button1Click()
{
    // One look at the question windows, which everything below shows.
    const results::Snapshot snapshot = logic::TakeSnapshot(logic::CurrentScore);
    const QString count = logic::CurrentScore.CountText();
    Label1->SetCaption(count);
    // The list shows the current result alone: pressed again, it is replaced
    // instead of growing by another 23 lines.
    // A voice reads the rows as the questions they name, not as empty rows.
    ListBox2->Items().Assign(snapshot.lines, speech::ResultRows(snapshot.lines));
    // The caption and the list change away from the focus; a screen reader
    // hears the outcome from the button that was pressed.
    // Its colon is a pause, which a voice would name.
    Button1->Announce(speech::Spoken(
        QStringLiteral("Верные ответы: %1. %2 %3.")
            .arg(count, Label2->Caption(),
                 snapshot.wrong.isEmpty() ? QStringLiteral("нет") : snapshot.wrong.join(u", ")),
        speech::Notation::Plain));
    // Read out at once on the press, which a changed description is not.
    Announce(speech::Outcome(snapshot.right, snapshot.total, snapshot.wrong));
    if (results::Session *session = results::Session::Current())
        session->Press(snapshot);
}
