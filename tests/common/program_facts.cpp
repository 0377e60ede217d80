// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Prints what a runner outside the program needs to know of it, as JSON,
// from the program's own windows and answer key: the windows in the order
// they are created (the first is the main one, the last the result window),
// with their titles and client sizes; every control with its class, its
// bounds in the window at 96 dpi and, for a radio group, where each item
// lies; and every question with the window and control that carry it and
// its right answer; and the pattern of the question number that starts a
// control's accessible name. Runners in other languages read this instead of
// keeping copies of the tables.

#include "application.h"
#include "forms.h"
#include "question_number.h"
#include "radiogroup.h"

#if PROGRAM_ALGOTEST
#include "scoring.h"
#else
#include "checks.h"
#endif

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>

#include <cstdio>

namespace {

QJsonObject Rect(const QRect &rect)
{
    return {{"left", rect.x()}, {"top", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

QJsonObject Describe(const TForm &form)
{
    QJsonArray controls;
    for (QObject *child : form.children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->objectName().isEmpty())
            continue;
        QJsonObject entry = Rect(control->geometry());
        entry.insert("name", control->objectName());
        entry.insert("class", QString::fromLatin1(control->metaObject()->className()));
        entry.insert("tabOrder", static_cast<int>(form.TabOrder().indexOf(control)));
        entry.insert("accessibleName", control->accessibleName());
        if (auto *group = qobject_cast<TRadioGroup *>(control)) {
            QJsonArray items;
            for (QRadioButton *button : group->Buttons()) {
                QJsonObject item = Rect(QRect(button->mapTo(&form, QPoint(0, 0)), button->size()));
                item.insert("text", button->text());
                items.append(item);
            }
            entry.insert("items", items);
        }
        controls.append(entry);
    }
    return {{"name", form.objectName()},     {"title", form.windowTitle()}, {"clientWidth", form.width()},
            {"clientHeight", form.height()}, {"main", form.IsMainWindow()}, {"controls", controls}};
}

QJsonArray Questions()
{
    QJsonArray questions;
#if PROGRAM_ALGOTEST
    // The label is the question's entry on the result window, the number
    // the question carries on screen; it also starts its control's
    // accessible name.
    for (const algo::Question &question : algo::QuestionTable) {
        questions.append(QJsonObject{{"label", QString::number(question.number)},
                                     {"window", QString::fromLatin1(question.window)},
                                     {"control", QString::fromLatin1(question.radioGroup)},
                                     {"correctItem", question.correctItem}});
    }
#else
    for (const logic::Question &question : logic::QuestionTable) {
        QJsonArray accepted;
        for (const char *text : question.acceptedTexts)
            accepted.append(QString::fromUtf8(text));
        questions.append(QJsonObject{{"label", QString::fromLatin1(question.label)},
                                     {"window", QString::fromLatin1(question.window)},
                                     {"control", QString::fromLatin1(question.control)},
                                     {"correctItem", question.correctItem},
                                     {"acceptedTexts", accepted}});
    }
#endif
    return questions;
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    CreateForms(*Application);
    QJsonArray windows;
    for (const auto &form : Application->Forms())
        windows.append(Describe(*form));
    const QJsonObject facts{{"program", QStringLiteral(PROGRAM_NAME)},
                            {"windows", windows},
                            {"questions", Questions()},
                            {"questionNumberPattern", QString::fromUtf8(kQuestionNumberPattern)}};
    const QByteArray json = QJsonDocument(facts).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
