// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "application.h"
#include "forms.h"
#include "scoring.h"
#include "stored_forms.h"
#include "window_testing.h"

#include <QApplication>
#include <QTest>

// The twelve windows of the test, built by the program's own CreateForms.
class AlgoWindows final : public ProgramWindows {
public:
    AlgoWindows() : ProgramWindows(CreateForms) {}
};

// The radio group that carries the question of a slot, as the answer key
// names it, on the given set of windows.
inline TRadioGroup *SlotGroup(const ProgramWindows &windows, int slot)
{
    const algo::Question &question = algo::QuestionTable[slot];
    return Find<TRadioGroup>(windows.Window(QString::fromLatin1(question.window)),
                             QString::fromLatin1(question.radioGroup));
}

// The number a slot's question carries on its window, as the pupil reads it
// there and the result names it: Form7 shows "А10" over slot 8's group and
// "А9." over slot 9's.
inline int ShownNumber(int slot)
{
    return slot == 8 ? 10 : slot == 9 ? 9 : slot + 1;
}

// Every question answered with the item the answer key calls right.
inline QList<int> AllRight()
{
    QList<int> answers;
    for (const algo::Question &question : algo::QuestionTable)
        answers << question.correctItem;
    return answers;
}

// Every question answered with an item the key calls wrong: the one after
// the right one.
inline QList<int> AllWrong()
{
    QList<int> answers;
    for (const algo::Question &question : algo::QuestionTable)
        answers << (question.correctItem + 1) % 4;
    return answers;
}

inline QList<int> With(QList<int> answers, int slot, int item)
{
    answers[slot] = item;
    return answers;
}

// The answers of the first count slots taken from one list, the rest from
// another.
inline QList<int> Spliced(const QList<int> &first, int count, const QList<int> &rest)
{
    return first.mid(0, count) + rest.mid(count);
}

// Slot's question answered wrongly (the item after the right one).
inline QList<int> WithWrong(QList<int> answers, int slot)
{
    answers[slot] = (algo::QuestionTable[slot].correctItem + 1) % 4;
    return answers;
}

// Result lines as the result window writes them, one entry per slot.
inline QStringList Lines(std::initializer_list<int> entries)
{
    QStringList lines;
    for (const int entry : entries)
        lines << QString::number(entry);
    return lines;
}

inline void ClickButton1(TForm *form)
{
    QVERIFY(form);
    auto *button = Find<TButton>(form, QStringLiteral("Button1"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}
