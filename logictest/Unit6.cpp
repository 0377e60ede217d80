// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit6.h"

#include "Unit7.h"
#include "checks.h"

namespace {

// Lays out the sixth page of the test, which asks A14 and A15 through two radio groups, and
// handles its button. The control table feeds Layout, the constructor hands Layout to TForm, and a
// press has logic::CheckWindow judge the choices before Form7 is shown. Form and control names are
// plain strings that have to agree between the table, the members in Unit6.h and the answer key.
// The text of A15 is spread over four labels, so its radio group takes this list as its question.
const char *const kQuestionA15[] = {"Label2", "Label3", "Label4", "Label5"};
// clang-format off
const char *const kRadioGroup1Items[] = {
    "1) оба мальчика отличники",
    "2) оба мальчика хорошисты",
    "3)Василий отличник, а Николай хорошист",
    "4) Николай отличник, а Василий хорошист",
};
// The order matters, because the key stores the right item as an index counted from zero. For A15
// it is 2, the third line: with a хорошист who swims, each girl is right in one claim and wrong in
// the other.
const char *const kRadioGroup2Items[] = {
    "1) Он хорошист и увлекается шахматами",
    "2)Он отличник и занимается плаванием",
    "3)Он хорошист и занимается плаванием",
    "4)Он отличник и занимается самбо",
};

const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 24, .top = 16, .width = 524, .height = 39,
     .caption = "А14. Василий сказал: \"Я-отличник\", а Николай сказал:\"Я-отличник\". Известно, что "
                "Василий и Никола- друзья, и если говорят правду, то оба, если лгут, то тоже оба. "
                "Известно также, что каждый из них- либо отличник, либо хорошист. Выясните, кто из них "
                "отличник, а кто хорошист.", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label2", .left = 24, .top = 143, .width = 492, .height = 26,
     .caption = "А15. Девочки пытались узнать, что за новый ученик появится у них завтра в классе, и "
                "теперь делятся своими предположениями:", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label3", .left = 32, .top = 175, .width = 372, .height = 26,
     .caption = "Даша:\"Я слышала, что он отличник и серьёзно занимается плаванием\".  Вера: \"Нет, он "
                "хорошист и занимается самбо\"", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label4", .left = 32, .top = 207, .width = 282, .height = 13,
     .caption = "Юля:\"Нет, он не отличник, но увлекается шахматами.\""},
    {.kind = ControlKind::Label, .name = "Label5", .left = 24, .top = 226, .width = 447, .height = 26,
     .caption = "На следующий день выяснилось, что каждая девочка ошиблась только в 1ом из своих "
                "предположиний. Что можно сказать про новичка?", .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 24, .top = 56, .width = 305, .height = 81,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 40, .top = 264, .width = 289, .height = 105,
     .tabOrder = 1, .lines = kRadioGroup2Items, .labelledBy = "Label2", .question = kQuestionA15},
    {.kind = ControlKind::Button, .name = "Button1", .left = 494, .top = 336, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "далее", .onClick = OnClick<&TForm6::Button1Click>},
};
// clang-format on

} // namespace

// The name has to equal the window field of the key rows A14 and A15, since CheckWindow passes
// over a row whose window differs from the form's objectName.
const FormLayout TForm6::Layout{.name = "Form6",
                                .caption = "страница 6",
                                .clientWidth = 594,
                                .clientHeight = 388,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопросы А14 и А15. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm6> Form6;

// The base class is built first, from Layout, so the controls exist by the time the member
// initializers in the class look them up by name.
TForm6::TForm6() : TForm(Layout)
{
}

void TForm6::Button1Click()
{
    // Fills slots 13 and 14 of the score. A group with nothing selected is recorded as wrong, not
    // left unchecked.
    logic::CheckWindow(*this);
    Form7->Show();
}
