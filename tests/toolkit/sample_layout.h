// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "bitmap.h"
#include "button.h"
#include "edit.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "listbox.h"
#include "memo.h"
#include "radiogroup.h"

#include <QBuffer>
#include <QImage>

#include <memory>

// A small window with one control of every kind, in a stored order that
// differs from its tab order, used by the toolkit tests.
namespace sample {

// RadioGroup1 takes these as its lines. The third is far longer than the group's 200 pixels, so
// tests meet text that does not fit.
inline const char *const kItems[] = {"первый", "второй", "третий вариант ответа, длинный и обрезанный справа",
                                     "четвёртый"};
inline const char *const kMemoLines[] = {"begin", "  x := 1;", "end."};

// Tab numbers run against the stored order: RadioGroup1 is stored before Memo1 but has 1 to its 0,
// so by number the order is Memo1, RadioGroup1, Edit1, ListBox1, Button1. The labels and the image
// set no number.
inline const ControlLayout kControls[] = {
    {.kind = ControlKind::Label,
     .name = "Label1",
     .left = 8,
     .top = 8,
     .width = 50,
     .height = 13,
     .caption = "Надпись в одну строку"},
    {.kind = ControlKind::Label,
     .name = "Label2",
     .left = 8,
     .top = 26,
     .width = 150,
     .height = 13,
     .caption = "Длинная надпись, которая переносится по словам в пределах ширины",
     .wordWrap = true},
    {.kind = ControlKind::Image, .name = "Image1", .left = 250, .top = 8, .width = 100, .height = 60},
    {.kind = ControlKind::RadioGroup,
     .name = "RadioGroup1",
     .left = 8,
     .top = 80,
     .width = 200,
     .height = 89,
     .tabOrder = 1,
     .caption = "Выбор",
     .lines = kItems},
    {.kind = ControlKind::Memo,
     .name = "Memo1",
     .left = 220,
     .top = 80,
     .width = 150,
     .height = 60,
     .tabOrder = 0,
     .lines = kMemoLines},
    {.kind = ControlKind::Edit,
     .name = "Edit1",
     .left = 220,
     .top = 150,
     .width = 121,
     .height = 21,
     .tabOrder = 2},
    {.kind = ControlKind::ListBox,
     .name = "ListBox1",
     .left = 8,
     .top = 180,
     .width = 121,
     .height = 57,
     .tabOrder = 3},
    {.kind = ControlKind::Button,
     .name = "Button1",
     .left = 220,
     .top = 190,
     .width = 75,
     .height = 25,
     .tabOrder = 4,
     .caption = "далее"},
};

// The controls fit inside 400 by 260: Memo1 reaches furthest right, 220 + 150 = 370, and ListBox1
// furthest down, 180 + 57 = 237.
inline const FormLayout kLayout{"SampleForm", "Пример", 400, 260, kControls};

} // namespace sample

class TSampleForm final : public TForm {
    Q_OBJECT
public:
    // The base constructor gets the layout before the members below are initialised, so their
    // lookups by name come after it.
    TSampleForm() : TForm(sample::kLayout) {}
    // Each name and control type here must agree with a row of kControls; renaming a control means
    // changing both.
    TLabel *const Label1 = Control<TLabel>("Label1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TImage *const Image1 = Control<TImage>("Image1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    TEdit *const Edit1 = Control<TEdit>("Edit1");
    TListBox *const ListBox1 = Control<TListBox>("ListBox1");
    TButton *const Button1 = Control<TButton>("Button1");
};

// A second window with a single button, for what happens between windows.
class TOtherForm final : public TForm {
    Q_OBJECT
public:
    // Only declared here: the body needs kOtherLayout, whose button row takes the address of
    // Button1Click and so must come after this class.
    TOtherForm();
    TButton *const Button1 = Control<TButton>("Button1");
    // Public because kOtherControls names it from outside the class.
    void Button1Click() { ++clicks; }
    int clicks = 0;
};

namespace sample {
inline const ControlLayout kOtherControls[] = {
    {.kind = ControlKind::Button,
     .name = "Button1",
     .left = 8,
     .top = 8,
     .width = 75,
     .height = 25,
     .tabOrder = 0,
     .caption = "далее",
     .onClick = OnClick<&TOtherForm::Button1Click>},
};
inline const FormLayout kOtherLayout{"OtherForm", "Второе", 160, 60, kOtherControls};

// The image as a stored bitmap picture.
inline std::unique_ptr<TBitmap> BitmapOf(const QImage &image)
{
    // Declared before the buffer, which writes into it through a pointer, so it outlives the
    // buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes 8-bit and 1-bit images with a colour table, which TBitmap::Decode refuses, so pass
    // a true-colour image such as Format_RGB888.
    image.save(&buffer, "BMP");
    auto bitmap = std::make_unique<TBitmap>();
    // Decoding waits for the first draw, so an unreadable picture shows up there as a blank, not
    // here.
    bitmap->LoadFromData(bytes);
    return bitmap;
}
} // namespace sample

// Inline, since several sources may include this header and each would otherwise define the
// constructor again.
inline TOtherForm::TOtherForm() : TForm(sample::kOtherLayout)
{
}
