// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit2.h"

#include "Unit3.h"
#include "checks.h"

namespace {

// Holds the window with A4, a puzzle told over five labels, and A5, asked in a group caption. The
// arrays supply the answer items, kControls places them and binds the button to Button1Click, and
// Layout passes the table to TForm through the constructor. A press hands this window to
// logic::CheckWindow and then shows Form3. This list names the A4 labels from top to bottom, so
// the story is kept in the order it is told.
const char *const kQuestionA4[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
// clang-format off
const char *const kRadioGroup1Items[] = {
    "английский галион",
    "шведская каравелла",
    "шведский галион",
    "английский барк",
};
// A5 needs X+Y<=0, X-Y<2 and X*Y<=0 together. Index 2, X=-3 Y=1, gives -2, -4 and -3 and meets all
// three; index 0 fails because 1-(-3) is 4.
const char *const kRadioGroup2Items[] = {"X=1 Y=-3", "X=-3 Y=-1", "X=-3 Y=1", "X=1 Y=3"};

// RadioGroup1 has no caption and takes its question from the labels, while RadioGroup2 has the
// question as its caption and needs no labelledBy.
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 64, .top = 24, .width = 395, .height = 13,
     .caption = "А4. Заметив на выставке отличную модель парусного корабля, Ваня сказал:"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 88, .top = 36, .width = 326, .height = 13,
     .caption = "-Это английский парусный корабль. Он называется каравелла."},
    {.kind = ControlKind::Label, .name = "Label3", .left = 88, .top = 48, .width = 311, .height = 13,
     .caption = "-Нет, это галион, и он точно не английский!- возразил Илья."},
    {.kind = ControlKind::Label, .name = "Label4", .left = 88, .top = 67, .width = 294, .height = 13,
     .caption = "-Да, это шведский корабль. Но это брак,-уточнил Костя."},
    {.kind = ControlKind::Label, .name = "Label5", .left = 86, .top = 86, .width = 506, .height = 39,
     .caption = "Прочитав пояснительную табличку к модели, мальчики поняли, что каждый из них оказался "
                "прав лишь в одном предложении. Как называлось парусное судно, модель которого увидели "
                "ребята, и к какой стране оно принадлежало?", .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 86, .top = 131, .width = 185, .height = 105,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1", .question = kQuestionA4},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 64, .top = 242, .width = 530, .height = 105,
     .tabOrder = 1,
     .caption = "А5. Для каких чисел X и Y истинно высказываение ¬((X+y>0) v (X-Y>=2)) ^ (X*Y<=0) ?",
     .lines = kRadioGroup2Items},
    {.kind = ControlKind::Button, .name = "Button1", .left = 520, .top = 368, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "далее", .onClick = OnClick<&TForm2::Button1Click>},
};
// clang-format on

} // namespace

// The client size has to hold the outermost edges: Button1 ends at 520+75=595 of 602 across and at
// 368+25=393 of 402 down.
const FormLayout TForm2::Layout{.name = "Form2",
                                .caption = "страница 2",
                                .clientWidth = 602,
                                .clientHeight = 402,
                                .controls = kControls,
                                .accessibleName = "Вопросы А4 и А5. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm2> Form2;

TForm2::TForm2() : TForm(Layout)
{
}

void TForm2::Button1Click()
{
    // Form3 is shown after the check and without any condition, so unanswered groups do not hold
    // the user here.
    logic::CheckWindow(*this);
    Form3->Show();
}
