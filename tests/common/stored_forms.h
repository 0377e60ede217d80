// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "edit.h"
#include "form.h"
#include "forms.h"
#include "image.h"
#include "label.h"
#include "layout.h"
#include "listbox.h"
#include "memo.h"
#include "radiogroup.h"
#include "window_testing.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// A program's windows as its forms library stores them, for the tests of
// that program (each links one program's forms): the windows in the
// program's own order and looked up by name, their stored rows, and the
// texts their controls show, compared with what a test writes of them.

// The windows' names in the order the program creates them, which is the
// order the pupil meets them; the result window last.
inline const QStringList &WindowOrder()
{
    static const QStringList names = [] {
        QStringList order;
        for (const FormLayout *layout : FormOrder())
            order << QString::fromLatin1(layout->name);
        return order;
    }();
    return names;
}

// The stored layout of the window of that name ("Form3"). A name the program
// has no window of is a fault of the test and stops it.
inline const FormLayout &LayoutOf(const QString &window)
{
    for (const FormLayout *layout : FormOrder())
        if (window == QLatin1String(layout->name))
            return *layout;
    qFatal("no layout for %s", qPrintable(window));
}

inline const ControlLayout &RowOf(const QString &window, const QString &control)
{
    for (const ControlLayout &row : LayoutOf(window).controls)
        if (control == QLatin1String(row.name))
            return row;
    qFatal("no control %s on %s", qPrintable(control), qPrintable(window));
}

// Whether a control is of the class its row's kind makes.
inline bool IsKind(const QWidget *control, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return qobject_cast<const TLabel *>(control);
    case ControlKind::RadioGroup:
        return qobject_cast<const TRadioGroup *>(control);
    case ControlKind::Memo:
        return qobject_cast<const TMemo *>(control);
    case ControlKind::Edit:
        return qobject_cast<const TEdit *>(control);
    case ControlKind::Button:
        return qobject_cast<const TButton *>(control);
    case ControlKind::ListBox:
        return qobject_cast<const TListBox *>(control);
    case ControlKind::Image:
        return qobject_cast<const TImage *>(control);
    }
    return false;
}

// The stored controls in the order Tab visits them, the items of a radio
// group counted once.
inline QStringList TabSequence(const TForm *form)
{
    QStringList names;
    for (const QWidget *widget : form->TabOrder()) {
        const QString name = ControlName(widget);
        if (names.isEmpty() || names.last() != name)
            names << name;
    }
    return names;
}

// The texts a row stores: its caption, or its items or lines.
inline QStringList StoredTexts(const ControlLayout &row)
{
    QStringList texts;
    if (row.kind == ControlKind::RadioGroup || row.kind == ControlKind::Memo) {
        for (const char *line : row.lines)
            texts << QString::fromUtf8(line);
    } else if (row.caption) {
        texts << QString::fromUtf8(row.caption);
    }
    return texts;
}

// The texts a control shows: a caption, the items of a group or the lines
// of a listing.
inline QStringList ShownTexts(const QWidget *control)
{
    if (auto *label = qobject_cast<const TLabel *>(control))
        return {label->Caption()};
    if (auto *button = qobject_cast<const TButton *>(control))
        return {button->Caption()};
    if (auto *group = qobject_cast<const TRadioGroup *>(control))
        return group->Items();
    if (auto *memo = qobject_cast<const TMemo *>(control))
        return memo->Text().split(u'\n');
    return {};
}

// Every text the controls of a window show, the titles of its radio groups
// included.
inline QStringList ControlTexts(const TForm *form)
{
    QStringList texts;
    for (const QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        texts << ShownTexts(control);
        if (auto *group = qobject_cast<const TRadioGroup *>(control))
            texts << group->title();
    }
    return texts;
}

// One text a window shows: its title where no control is named, a caption,
// or one item of a group or line of a listing (a group's title for item -1);
// nothing where the window has no such control.
inline std::optional<QString> ShownText(const TForm *form, const QString &control, int item = -1)
{
    if (control.isEmpty())
        return form->Caption();
    const auto *widget = form->findChild<QWidget *>(control, Qt::FindDirectChildrenOnly);
    if (!widget)
        return std::nullopt;
    if (auto *group = qobject_cast<const TRadioGroup *>(widget); group && item < 0)
        return group->title();
    const QStringList texts = ShownTexts(widget);
    if (texts.isEmpty())
        return std::nullopt;
    return texts.value(item < 0 ? 0 : item);
}

// Where a piece of a shown text stands: the look-alike letters of the
// windows' texts are told apart by code point, written in the tests
// independently of the windows' tables.
struct Fragment {
    enum class Where { Starts, At, Contains, Ends, Equals };
    Where where = Where::Equals;
    qsizetype at = 0;
    QString text;
};
Q_DECLARE_METATYPE(Fragment)

inline Fragment Starts(const QString &text)
{
    return {Fragment::Where::Starts, 0, text};
}
inline Fragment At(qsizetype at, const QString &text)
{
    return {Fragment::Where::At, at, text};
}
inline Fragment Contains(const QString &text)
{
    return {Fragment::Where::Contains, 0, text};
}
inline Fragment Ends(const QString &text)
{
    return {Fragment::Where::Ends, 0, text};
}
inline Fragment Equals(const QString &text)
{
    return {Fragment::Where::Equals, 0, text};
}

inline bool Holds(const QString &text, const Fragment &fragment)
{
    switch (fragment.where) {
    case Fragment::Where::Starts:
        return text.startsWith(fragment.text);
    case Fragment::Where::At:
        return fragment.at + fragment.text.size() <= text.size() &&
               QStringView(text).mid(fragment.at, fragment.text.size()) == fragment.text;
    case Fragment::Where::Contains:
        return text.contains(fragment.text);
    case Fragment::Where::Ends:
        return text.endsWith(fragment.text);
    case Fragment::Where::Equals:
        return text == fragment.text;
    }
    return false;
}
