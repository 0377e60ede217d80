// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "speech.h"

#include <span>

class QString;
class QWidget;
class TForm;
struct QMetaObject;

// Height of one line of text in the window font at 96 dots per inch. Labels,
// memos and lists use it whatever the face's own metrics say, so that every
// stored layout adds up.
inline constexpr int kLineHeight = 13;

// A window's layout as stored with its unit: plain constant data, read once
// when the window is created. Bounds are client coordinates at 96 dots per
// inch; Qt's high-density scaling maps them to the screen.
enum class ControlKind { Label, RadioGroup, Memo, Edit, Button, ListBox, Image };

// What a click on a button calls: a method of its window's class, written in
// the row as OnClick<&TForm1::Button1Click> (form.h), so that a method the
// class lacks does not build.
struct ClickHandler {
    // The class the method belongs to; a window of another class cannot
    // take it.
    const QMetaObject *owner = nullptr;
    void (*call)(TForm &window) = nullptr;

    explicit operator bool() const { return call != nullptr; }
};

struct ControlLayout {
    ControlKind kind;
    const char *name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // -1 for controls that never take the focus (labels, pictures).
    int tabOrder = -1;
    // Caption of a label, radio group or button; nullptr where none is stored.
    const char *caption = nullptr;
    // Items of a radio group, or the lines of a memo.
    std::span<const char *const> lines = {};
    bool wordWrap = false;
    // Resource path of the picture of an image; a name ending in ".jpg" is
    // held as a JPEG stream, anything else as a bitmap.
    const char *picture = nullptr;
    // The window's method that a click on this button calls.
    ClickHandler onClick = {};
    // Name of the label that asks what this control answers. A screen reader
    // finds the control through the label (a labelled-by relation) and, unless
    // accessibleName says otherwise, calls it by the label's text. One label
    // names one control.
    const char *labelledBy = nullptr;
    // The name a screen reader gives the control where no single label
    // carries the question's number, and the name of a picture.
    const char *accessibleName = nullptr;
    // What a picture shows, in words, for a pupil who cannot see it.
    const char *accessibleDescription = nullptr;
    // Every label and picture that belongs to the question this control
    // answers, in reading order: the wording with its number, the
    // statements, the expressions and those its options refer to, and the
    // picture, given by its description. A screen reader hears them all,
    // once, as the control's name (and as its labelledBy label's, so that
    // label and name never differ): it says what a group holds only by its
    // name, and reaches a picture itself only in flat review. Without them
    // the name is the label's or the caption's alone.
    std::span<const char *const> question = {};
};

struct FormLayout {
    // Object name of the window, as the program's window variable is named.
    const char *name;
    const char *caption;
    int clientWidth;
    int clientHeight;
    std::span<const ControlLayout> controls;
    // What a screen reader calls the window when it appears, in place of a
    // title that says nothing of it ("Form1", "страница 3"): the questions
    // it asks, and, where the focus starts on the button, that they are
    // reached with Tab.
    const char *accessibleName = nullptr;
    // Whether the window's texts hold formulas, which a screen reader is
    // given in words.
    speech::Notation notation = speech::Notation::Plain;
};

// Names a control after its row and puts it at the row's bounds.
void PlaceControl(QWidget *control, const ControlLayout &layout);

// A text as a row stores it; a null string where the row stores none.
QString StoredText(const char *utf8);
