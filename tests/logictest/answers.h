// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "checks.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstring>
#include <initializer_list>

// Answers for whole runs of the test, laid out by the program's own answer
// key (logic::QuestionTable): one entry per slot, an item index for a radio
// group, a text for an edit field. Whether the key itself is right is
// worked out from the questions in tst_logictest_solutions.
namespace logictest {

inline const logic::Question &Question(int slot)
{
    return logic::QuestionTable[static_cast<std::size_t>(slot)];
}

inline bool IsTyped(int slot)
{
    return Question(slot).correctItem < 0;
}

inline QString LabelOf(int slot)
{
    return QString::fromLatin1(Question(slot).label);
}

// All 23 labels in slot order, or only those at the given slots with empty
// entries elsewhere.
inline QStringList AllLabels()
{
    QStringList labels;
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        labels << LabelOf(slot);
    return labels;
}

inline QStringList LabelsAt(std::initializer_list<int> which)
{
    QStringList labels(logic::kQuestionCount);
    for (int slot : which)
        labels[slot] = LabelOf(slot);
    return labels;
}

inline int Slot(const char *label)
{
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        if (std::strcmp(Question(slot).label, label) == 0)
            return slot;
    qFatal("no question %s", label);
}

// The slots of the questions a window carries, in slot order.
inline QList<int> SlotsOf(const QString &window)
{
    QList<int> which;
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        if (window == QLatin1String(Question(slot).window))
            which << slot;
    return which;
}

// The labels of one window's questions at their slots, empty elsewhere.
inline QStringList LabelsOf(const QString &window)
{
    QStringList lines(logic::kQuestionCount);
    for (int slot : SlotsOf(window))
        lines[slot] = LabelOf(slot);
    return lines;
}

// What the key takes as right: its item, or the first text it accepts.
inline QVariantList RightAnswers()
{
    QVariantList answers;
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        answers << (IsTyped(slot) ? QVariant(QString::fromUtf8(Question(slot).acceptedTexts.front()))
                                  : QVariant(Question(slot).correctItem));
    return answers;
}

inline QVariantList NoAnswers()
{
    QVariantList answers;
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        answers << (IsTyped(slot) ? QVariant(QString()) : QVariant(-1));
    return answers;
}

inline QVariantList With(QVariantList answers, const char *label, const QVariant &answer)
{
    answers[Slot(label)] = answer;
    return answers;
}

} // namespace logictest
