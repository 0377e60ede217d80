// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit3.h"

#include "Unit4.h"

namespace {
// Puts questions А3 to А5 in one window, each a label with its own radio group, and leads on to
// Form4 through a single button. labelledBy links each group to its prompt by control name. The
// prompt of А3 has no number on screen, so the accessibleName of RadioGroup1 adds it. Button1Click
// reads none of the three groups, so leaving questions unanswered does not stop the user here.
const char *const kRadioGroup1Items[] = {
    "1) набор команд, из которых состоит алгоритм",
    "2) набор команд, которые может выполнить исполнитель",
    "3) команды, которые предоставляет исполнителю система",
    "4) команды алгоритма, универсальные для любого исполнителя",
};
// The first item describes a loop. The second and fourth describe the full and the short form of a
// branch, and the third describes plain sequence.
const char *const kRadioGroup2Items[] = {
    "1) многократного выполнения одной и той же последовательности действий",
    "2) выполнения одной из двух последовательностей действий ",
    "3) последователього выполнения действий",
    "4) выполнения действий в случае истинности некоторого логического выражения",
};
// Items 0 and 3 are wider than the group and are cut off at its right edge;
// Label4 below the group repeats the words they end with.
const char *const kRadioGroup3Items[] = {
    "1) Сущность формализации решаемой задачи заключается в составлении алгоритма с помощью следующих "
    "базовых структур: линейной, ветвящейся, циклической.",
    "2) Любой алгоритм имеет дискретную структуру",
    "3) В качестве обязательного этапа создания программы выступает ее тестирование и отладка",
    "4) Алгоритм любой сложности можно построить с помощью следующих базовых структур: линейной, "
    "ветвящейся, циклической",
};
// RadioGroup3 has two labels to its question: Label3 is the prompt, and Label4 holds the words
// that its long items lose at the edge. labelledBy can name just Label3, so Label4 is listed here.
const char *const kQuestionA5[] = {"Label3", "Label4"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 104, .top = 8, .width = 170, .height = 13,
     .caption = "Система команд исполнителя это"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 56, .top = 135, .width = 303, .height = 13,
     .caption = "А4. Алгоритмическая структура \"цикл\" предназначена для"},
    {.kind = ControlKind::Label, .name = "Label3", .left = 8, .top = 239, .width = 442, .height = 13,
     .caption = "А5. Важнейший принцип структурного программирования базируется на утверждении"},
    {.kind = ControlKind::Label, .name = "Label4", .left = 312, .top = 327, .width = 189, .height = 13,
     .caption = "линейной, ветвящейся, циклической"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 24, .top = 27, .width = 377, .height = 102,
     .tabOrder = 0, .lines = kRadioGroup1Items,
     .labelledBy = "Label1", .accessibleName = "А3. Система команд исполнителя это"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 8, .top = 150, .width = 457, .height = 83,
     .tabOrder = 1, .lines = kRadioGroup2Items, .labelledBy = "Label2"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup3", .left = 8, .top = 258, .width = 497, .height = 71,
     .tabOrder = 2, .caption = "RadioGroup3", .lines = kRadioGroup3Items, .labelledBy = "Label3", .question = kQuestionA5},
    {.kind = ControlKind::Button, .name = "Button1", .left = 40, .top = 336, .width = 193, .height = 41,
     .tabOrder = 3, .caption = "Дальше", .onClick = OnClick<&TForm3::Button1Click>},
};
// clang-format on
} // namespace

// Space at the bottom is tight. Label4 starts at y = 327, two units above the lower edge of
// RadioGroup3 (258 + 71 = 329), and shares rows with Button1, which starts at 336. They stay apart
// sideways: the button ends at x = 40 + 193 = 233, and the label begins at 312.
const FormLayout TForm3::Layout{.name = "Form3",
                                .caption = "Form3",
                                .clientWidth = 553,
                                .clientHeight = 398,
                                .controls = kControls,
                                .accessibleName = "Вопросы А3–А5. Фокус на кнопке; вопросы — клавишей Tab."};
TFormPointer<TForm3> Form3;

TForm3::TForm3() : TForm(Layout)
{
}

void TForm3::Button1Click()
{
    Form4->Show();
}
