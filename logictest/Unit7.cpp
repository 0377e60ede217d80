// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit7.h"

#include "Unit8.h"
#include "checks.h"

namespace {

// clang-format off
const char *const kRadioGroup1Items[] = {"1)Данил", "2)Максим", "3)Павел", "4)Степан"};
// The key holds 3 for A17, counted from zero, which is the line numbered 4. Борис being wrong
// means that neither Даша nor Олег won, and Олег being right then leaves Борис.
const char *const kRadioGroup2Items[] = {"1) Олег", "2) Игорь", "3) Даша", "4) Борис"};

// Each question fits in one label here, so labelledBy is enough and no question list is given. The
// key finds the groups by the names RadioGroup1 and RadioGroup2. Its item for A16 is 0, the first
// name: if Данил did the repair, only Степан's denial is true, as the puzzle demands.
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 8, .width = 523, .height = 78,
     .caption = "А16. Говорит дед внукам:\"Только я хотел качели для вас починить, а уж кто-то меня "
                "опередил! Да кто ж из вас умелец такой?\" Данил сказал:\"Не смотри на меня так, дедушка. "
                "Не я чинил качели!\"Максим сказал:\"Я знаю, это Паша починил!\". Но Павел тоже стал "
                "отнекиваться:\"Нет, не я, а Степан качели ремонтировал\". Степан смеётся:\"Пошутил Паша, "
                "я б не сумел отремонтировать\". Тут бабушка говорит деду: \"Хитрят ребята, только один "
                "правду сказал. Видела я, кто главный дедов помощник.\" Кто же помог деду?", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label2", .left = 16, .top = 208, .width = 549, .height = 65,
     .caption = "А17. Пока жюри подводит итоги интеллектуального турнира, участники обмениваются "
                "мнениямио его результатах. Игорь сказал:\"Если Олег не получит главный приз, то его "
                "получит Даша\". Даша сказала:\"Если Олег не получит главный приз, то его получит "
                "Борис.\" Борис сказал:\"Если Даша не получит главный приз, то его получит Олег\". Олег "
                "сказал:\"Если Борис не получит главный приз, то его получу я\".Во время награждения "
                "выяснилось, что Борис ошибся, а Олег был прав. Кто получил главный приз?", .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 16, .top = 95, .width = 185, .height = 82,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 16, .top = 311, .width = 185, .height = 90,
     .tabOrder = 1, .lines = kRadioGroup2Items, .labelledBy = "Label2"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 464, .top = 408, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "далее", .onClick = OnClick<&TForm7::Button1Click>},
};
// clang-format on

} // namespace

// If this name and the key's window field drifted apart, a press would match no row, and A16 and
// A17 would stay unchecked without any error.
const FormLayout TForm7::Layout{.name = "Form7",
                                .caption = "страница 7",
                                .clientWidth = 576,
                                .clientHeight = 465,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопросы А16 и А17. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
// Stored<Form7>() in forms.cpp takes this variable itself as a template argument, so it has to
// keep static storage duration.
TFormPointer<TForm7> Form7;

TForm7::TForm7() : TForm(Layout)
{
}

// Runs on a press of Button1, through the onClick entry in kControls. A wrong or missing answer
// does not hold the pupil back, and this page is not hidden here.
void TForm7::Button1Click()
{
    // Fills slots 15 and 16.
    logic::CheckWindow(*this);
    Form8->Show();
}
