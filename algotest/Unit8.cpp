// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit8.h"

#include "Unit1.h"
#include "press.h"
#include "scoring.h"
#include "session.h"
#include "speech.h"

namespace {
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 88, .top = 152, .width = 30, .height = 13,
     .caption = "Верно"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 224, .top = 152, .width = 40, .height = 13,
     .caption = "Ошибки"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 8, .top = 59, .width = 193, .height = 57,
     .tabOrder = 0, .caption = "Результат", .onClick = OnClick<&TForm8::Button1Click>},
    {.kind = ControlKind::ListBox, .name = "ListBox1", .left = 72, .top = 200, .width = 65, .height = 57,
     .tabOrder = 1, .labelledBy = "Label2"},
};
// clang-format on
} // namespace

const FormLayout TForm8::Layout{.name = "Form8",
                                .caption = "Form8",
                                .clientWidth = 459,
                                .clientHeight = 334,
                                .controls = kControls,
                                .accessibleName = "Результат теста. Фокус на кнопке «Результат»."};
TFormPointer<TForm8> Form8;
int CorrectCount = 0;

TForm8::TForm8() : TForm(Layout)
{
}

void TForm8::Button1Click()
{
    // One look at the question windows, which everything below shows.
    algo::TallyResult tally;
    const results::Snapshot snapshot = algo::TakeSnapshot(tally);
    CorrectCount = tally.correctCount;
    ErrorSlots = tally.errorSlots;
    Label1->SetCaption(algo::CountText(snapshot.right));
    // A voice reads the rows as the questions they name, not as "0".
    ListBox1->Items().Assign(snapshot.lines, speech::ResultRows(snapshot.lines));
    // The caption and the list change away from the focus; a screen reader
    // hears the outcome from the button that was pressed: the count and the
    // numbers of the questions answered wrongly.
    // Its colons are pauses, which a voice would name.
    Button1->Announce(speech::Spoken(
        QStringLiteral("Верно: %1. %2: %3.")
            .arg(Label1->Caption(), Label2->Caption(),
                 snapshot.wrong.isEmpty() ? QStringLiteral("нет") : snapshot.wrong.join(u", ")),
        speech::Notation::Plain));
    // Read out at once on the press, which a changed description is not.
    Announce(speech::Outcome(snapshot.right, snapshot.total, snapshot.wrong));
    if (results::Session *session = results::Session::Current())
        session->Press(snapshot);
}
