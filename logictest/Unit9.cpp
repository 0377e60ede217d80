// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit9.h"

#include "Unit10.h"
#include "checks.h"

namespace {

// Presents B4 and B5, each answered in its own edit field, and passes the typed texts on for
// judging. The table becomes Layout, TForm builds the page from it, and the button records both
// verdicts before opening Form10, where the last question of the key stands. B4 is a dialogue cut
// into six labels, so Edit1 is tied to all of them through this list. B5 fits in one label, and
// Edit2 adds a description asking for Latin letters, because the key compares code-page bytes.
const char *const kQuestionB4[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 24, .width = 423, .height = 13,
     .caption = "В4. Трое болельщиков на скачках поспорили о претендентах на звание чемпиона."},
    {.kind = ControlKind::Label, .name = "Label2", .left = 54, .top = 43, .width = 417, .height = 26,
     .caption = "-Победителем будет, как и в прошлом году, Сталкер,-сказал один из них.-А вот Альтаир "
                "первым точно не будет.", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label3", .left = 54, .top = 75, .width = 439, .height = 26,
     .caption = "-Нет, Сталкеру не видать больше первого места,- возразил ему второй болельщик.- Первым "
                "придёт Ветерок.", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label4", .left = 40, .top = 103, .width = 277, .height = 13,
     .caption = "Третий знаток конного спорта тут же запротестовал:"},
    {.kind = ControlKind::Label, .name = "Label5", .left = 54, .top = 122, .width = 491, .height = 13,
     .caption = "-Послушайте, Ветерок точно придёт не первым, а вот у Альтаира новый наездник в этом году."},
    {.kind = ControlKind::Label, .name = "Label6", .left = 54, .top = 141, .width = 423, .height = 39,
     .caption = "После забега оказалось, что двое болельщиков не ошиблись ни в одном из предположений, а "
                "оба заявления третьего болельщика были ошибочны.Какая из лошадей выиграла скачки?",
     .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label7", .left = 8, .top = 232, .width = 478, .height = 91,
     .caption = "В5. В финале соревнований лыжники A,B,C,D были претендентами на первые четыре места. "
                "Когда болельщиков спросили перед соревнованием о возможном распределинии мест, получили "
                "3 ответа: \"С будет первым, а А четвертым\", \"D будет первым, а В вторым\", \"D будет "
                "вторым, а В третьим\". После окончания соревнований оказалось, что в каждом ответе "
                "только одно утверждение было истинным. Как распределялись первые места между "
                "спортсменами? Ответ запишите в виде строки из 4ёх символов, записав буквы A,B,C,D в "
                "порядке уббывания.", .wordWrap = true},
    {.kind = ControlKind::Edit, .name = "Edit1", .left = 54, .top = 191, .width = 121, .height = 21,
     .tabOrder = 0, .labelledBy = "Label1", .question = kQuestionB4},
    {.kind = ControlKind::Edit, .name = "Edit2", .left = 64, .top = 344, .width = 121, .height = 21,
     .tabOrder = 1, .labelledBy = "Label7",
     .accessibleDescription = "Ответ вводится латинскими буквами A, B, C, D."},
    {.kind = ControlKind::Button, .name = "Button1", .left = 411, .top = 392, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "далее", .onClick = OnClick<&TForm9::Button1Click>},
};
// clang-format on

} // namespace

// The key rows B4 and B5 refer to this form by the name Form9. The caption is only the window
// title, and the checks do not read it.
const FormLayout TForm9::Layout{.name = "Form9",
                                .caption = "страница9",
                                .clientWidth = 553,
                                .clientHeight = 456,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопросы В4 и В5. Ответы вводятся в поля; переход — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
// Defined once here and declared extern in Unit9.h, which is how the previous page's button
// reaches this form.
TFormPointer<TForm9> Form9;

// The class looks up Edit1 and Edit2 as TEdit, which agrees with ControlKind::Edit in the table.
// CheckWindow asks for the same type, because rows B4 and B5 leave correctItem at -1.
TForm9::TForm9() : TForm(Layout)
{
}

void TForm9::Button1Click()
{
    // Fills slots 20 and 21. B5 accepts only DCBA, the skiers from first place to fourth: A
    // fourth, D first and B third are then true, and the other half of each answer is false.
    logic::CheckWindow(*this);
    // This page stays as it is, so a pupil who returns to it and presses again has both fields
    // judged anew.
    Form10->Show();
}
