// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit8.h"

#include "Unit9.h"
#include "checks.h"

namespace {

// Sets up the page for B1 to B3, where answers are typed into three edit fields instead of picked
// from a list. Layout carries the control table to the TForm constructor; on a press the typed
// texts are compared with the key, and then Form9 is brought up. The key finds the fields by
// control name, so Edit1, Edit2 and Edit3 have to keep matching its rows. The text of B2 runs over
// four labels, and this list gives them to Edit2 in reading order.
const char *const kQuestionB2[] = {"Label3", "Label4", "Label5", "Label6"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 32, .top = 8, .width = 42, .height = 13,
     .caption = "ЧАСТЬ В"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 24, .top = 27, .width = 507, .height = 52,
     .caption = "В1. Укажите значения переменных A,B,C,D, при которых логическое выражение ((A v B)->¬C) "
                "^ (¬B->(C^D)) истинно. Ответ запишите в виде строки из четырёх символов: значений "
                "переменных A,B,C,D (в указанном порядеке).Так, например, строка 1001 соответствует тому, "
                "что А=1б В=0 С=0 D=1.", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label3", .left = 24, .top = 136, .width = 400, .height = 26,
     .caption = "В2. Четверо подозреваемых в угоне автомобиля дали следующие показания: Алекс: \"Я не "
                "виноват\"", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label4", .left = 24, .top = 160, .width = 119, .height = 26,
     .caption = "Боб:\"Это сделал Джек\" Джек:\"Я не угонял\" ", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label5", .left = 24, .top = 192, .width = 97, .height = 13,
     .caption = "Том:\"Угонщик-Боб\""},
    {.kind = ControlKind::Label, .name = "Label6", .left = 24, .top = 211, .width = 521, .height = 26,
     .caption = "Следствие выяснило, что трое подозреваемых солгали и только один сказал правду. Кто "
                "виноват в угоне автомобиля?", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label7", .left = 24, .top = 288, .width = 504, .height = 78,
     .caption = "В3. Перед началом финальных соревнований по плаванию Андрей заявил своим соперникам "
                "Борису и Егору: \"Сегодня я стану чемпионом школы\". Но Егор возразил:\"Нет, чемпионом "
                "буду я!\". Тогда Борис сказал:\"Думаю, Андрей станет чемпионом в следующем году, но не в "
                "этом\", а Андрей сказал:\"Егор точно не будет сегодня чемпионом\". Борис "
                "улыбнулся:\"Зачем спорить?Сегодня чемпионом буду я\". После заплыва оказалось, что "
                "чемпион говорил правду, а все утверждения его соперников были ошибочными. Кто же из "
                "мальчиков чтал чемпионом?", .wordWrap = true},
    {.kind = ControlKind::Edit, .name = "Edit1", .left = 48, .top = 87, .width = 121, .height = 21,
     .tabOrder = 0, .labelledBy = "Label2"},
    {.kind = ControlKind::Edit, .name = "Edit2", .left = 48, .top = 247, .width = 121, .height = 21,
     .tabOrder = 1, .labelledBy = "Label3", .question = kQuestionB2},
    {.kind = ControlKind::Edit, .name = "Edit3", .left = 48, .top = 372, .width = 121, .height = 21,
     .tabOrder = 2, .labelledBy = "Label7"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 336, .top = 400, .width = 75, .height = 25,
     .tabOrder = 3, .caption = "далее", .onClick = OnClick<&TForm8::Button1Click>},
};
// clang-format on

} // namespace

// The name Form8 is what the key rows B1 to B3 carry as their window, and the journal looks the
// form up by it too.
const FormLayout TForm8::Layout{.name = "Form8",
                                .caption = "страница 8",
                                .clientWidth = 573,
                                .clientHeight = 474,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопросы В1–В3. Ответы вводятся в поля; переход — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm8> Form8;

// TForm takes the whole page from Layout, so moving or resizing a control is a change to kControls
// and needs none here.
TForm8::TForm8() : TForm(Layout)
{
}

// The check comes before the next page, so the verdicts on B1 to B3 are on record by the time the
// pupil sees Form9.
void TForm8::Button1Click()
{
    // Fills slots 17 to 19. For B1 the text 0100 is accepted, while the question's sample 1001 is
    // not: with B=0 the expression needs C and D both 1. An empty field matches no accepted text
    // and is recorded as wrong.
    logic::CheckWindow(*this);
    // By the arrangement described in forms.h, Form9 is built on first use, so this call builds it
    // unless something used it earlier.
    Form9->Show();
}
