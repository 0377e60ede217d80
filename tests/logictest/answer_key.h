#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <cstring>
#include <initializer_list>

namespace logictest {

// The right answers, as the test block's key gives them: an item for A1 ...
// A17, a text for B1 ... B6, and where each is given.
struct KeyRow {
    const char *label;
    int window;
    const char *control;
    int item;
    const char16_t *text;
};

inline constexpr std::array<KeyRow, 23> kKey{{
    {"A1", 1, "RadioGroup1", 3, nullptr},  {"A2", 1, "RadioGroup2", 2, nullptr},
    {"A3", 1, "RadioGroup3", 1, nullptr},  {"A4", 2, "RadioGroup1", 1, nullptr},
    {"A5", 2, "RadioGroup2", 2, nullptr},  {"A6", 3, "RadioGroup1", 2, nullptr},
    {"A7", 3, "RadioGroup2", 1, nullptr},  {"A8", 3, "RadioGroup3", 0, nullptr},
    {"A9", 4, "RadioGroup1", 3, nullptr},  {"A10", 4, "RadioGroup2", 1, nullptr},
    {"A11", 4, "RadioGroup3", 1, nullptr}, {"A12", 5, "RadioGroup1", 3, nullptr},
    {"A13", 5, "RadioGroup2", 1, nullptr}, {"A14", 6, "RadioGroup1", 1, nullptr},
    {"A15", 6, "RadioGroup2", 2, nullptr}, {"A16", 7, "RadioGroup1", 0, nullptr},
    {"A17", 7, "RadioGroup2", 3, nullptr}, {"B1", 8, "Edit1", -1, u"0011"},
    {"B2", 8, "Edit2", -1, u"Алекс"},      {"B3", 8, "Edit3", -1, u"Андрей"},
    {"B4", 9, "Edit1", -1, u"Сталкер"},    {"B5", 9, "Edit2", -1, u"DCBA"},
    {"B6", 10, "Edit1", -1, u"Антон"},
}};

// All 23 labels in slot order, or only those at the given slots with empty
// entries elsewhere.
inline QStringList AllLabels()
{
    QStringList labels;
    for (const KeyRow &row : kKey)
        labels << QString::fromLatin1(row.label);
    return labels;
}

inline QStringList LabelsAt(std::initializer_list<int> which)
{
    QStringList labels(static_cast<qsizetype>(kKey.size()));
    for (int slot : which)
        labels[slot] = QString::fromLatin1(kKey[static_cast<std::size_t>(slot)].label);
    return labels;
}

inline int Slot(const char *label)
{
    for (std::size_t slot = 0; slot < kKey.size(); ++slot)
        if (std::strcmp(kKey[slot].label, label) == 0)
            return static_cast<int>(slot);
    qFatal("no question %s", label);
}

// One answer per slot: an item index for A1 ... A17, a text for B1 ... B6.
inline QVariantList RightAnswers()
{
    QVariantList answers;
    for (const auto &row : kKey)
        answers << (row.text ? QVariant(QString::fromUtf16(row.text)) : QVariant(row.item));
    return answers;
}

inline QVariantList NoAnswers()
{
    QVariantList answers;
    for (const auto &row : kKey)
        answers << (row.text ? QVariant(QString()) : QVariant(-1));
    return answers;
}

inline QVariantList With(QVariantList answers, const char *label, const QVariant &answer)
{
    answers[Slot(label)] = answer;
    return answers;
}

} // namespace logictest
