// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit5.h"

#include "Unit6.h"
#include "checks.h"

namespace {

// Defines the window with A12 and A13, two word problems answered in radio groups. The arrays
// below are referenced from kControls, kControls from Layout, and the constructor gives Layout to
// TForm. Button1Click then moves the user on: it passes the window to logic::CheckWindow and shows
// Form6. A13 is spread over five labels, so this list keeps their order: introduction, rules А, Б
// and В, and the closing question.
const char *const kQuestionA13[] = {"Label2", "Label3", "Label4", "Label5", "Label6"};
// clang-format off
const char *const kRadioGroup1Items[] = {
    "1)Оба не любят молоко",
    "2)Оба любят молоко",
    "3)Кот Матроскин любит молоко, а Дядя Федор-нет",
    "4)Дядя Фёдор любит молоко, а Кот Матроскин-нет",
};
// Rule А puts out whoever fails task 2, so index 1 is the deciding one. Failing only task 1 is
// allowed by rule Б, and failing only task 3 by rules А and В.
const char *const kRadioGroup2Items[] = {
    "1) первое задание",
    "2) второе задание",
    "3) третье задание",
    "4)любое из заданий",
};

// The rules in Label3 to Label5 form one text with Label2 and Label6, and RadioGroup2 takes it
// through question; labelledBy names just the introduction. A rule added as a new label therefore
// also needs a place in kQuestionA13. A12 is a single label and gets by with labelledBy.
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 16, .top = 16, .width = 509, .height = 26,
     .caption = "А12.  Из двух высказываний \"Дядя Фёдор и кот Матроскин не любят молоко\" и \"Кот "
                "Матроскин не любит молоко\" одно ложно, а другое истинно. Кто из них не любит молоко?",
     .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label2", .left = 16, .top = 144, .width = 572, .height = 26,
     .caption = "А13.  В первом туре олимпиады по информатикеучастникамнужно было выполнить 3 задания. "
                "Обсуждая правила проведения 1ого тура олимпиады, организаторы предложили следующие "
                "правила отбора на 2ой тур:", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label3", .left = 16, .top = 175, .width = 564, .height = 26,
     .caption = "А) если 2ое задание не выполнено, то участник выбывает из соревнований, а при "
                "невыполнении 3его можно пройти во 2ой тур", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label4", .left = 16, .top = 199, .width = 537, .height = 26,
     .caption = "Б) при невыполнении 1ого задания пройти во второй тур можно, но если при этом не "
                "выполнено 3ье, то участник выбывает из соревнований", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label5", .left = 16, .top = 223, .width = 512, .height = 26,
     .caption = "В) если участник не справился с 3 заданием, тьо он может пройти во 2ой тур, но при "
                "невыполнении при этом хотя бы одного из двух остальных заданий соревнования для "
                "участника закончены.  ", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label6", .left = 40, .top = 255, .width = 566, .height = 26,
     .caption = "Эти 3 правила были приняты как основной критерий отбора участников олимпиады во 2ой тур. "
                "Определите, какое задание оказалось решающим- при его невыполнении участник не проходит "
                "во 2ой тур.", .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 40, .top = 47, .width = 305, .height = 74,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 40, .top = 286, .width = 185, .height = 105,
     .tabOrder = 1, .lines = kRadioGroup2Items, .labelledBy = "Label2", .question = kQuestionA13},
    {.kind = ControlKind::Button, .name = "Button1", .left = 518, .top = 352, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "далее", .onClick = OnClick<&TForm5::Button1Click>},
};
// clang-format on

} // namespace

// The lowest edge is that of RadioGroup2, 286+105=391 of 399, and the rightmost that of Label6,
// 40+566=606 of 616. Longer texts need a larger client area or new positions for what lies below
// them.
const FormLayout TForm5::Layout{.name = "Form5",
                                .caption = "страница 5",
                                .clientWidth = 616,
                                .clientHeight = 399,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопросы А12 и А13. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm5> Form5;

TForm5::TForm5() : TForm(Layout)
{
}

// Runs on a press of Button1 through its onClick entry. This method does not hide or close its own
// window.
void TForm5::Button1Click()
{
    // Form6 comes up after the check, with no condition on the answers, so a question left open
    // does not stop the test.
    logic::CheckWindow(*this);
    Form6->Show();
}
