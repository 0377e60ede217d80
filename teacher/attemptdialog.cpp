// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "attemptdialog.h"

#include "output.h"
#include "readonlycell.h"
#include "rescore.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace teacher {

// Builds the whole dialog in the constructor: the facts of the attempt become a form of label
// pairs, the answers become rows of a read-only table, and a Close button ends it. Values are
// turned into text on the spot, so the arguments need not outlive the call. The grade is worked
// out here from the given scale, so a later change of scale does not reach an open dialog.
AttemptDialog::AttemptDialog(const report::AttemptLine &attempt,
                             const std::vector<report::AttemptAnswer> &answers,
                             const results::GradeScale &grades, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("attemptDialog"));
    setWindowTitle(tr("Attempt of %1").arg(attempt.name));
    setAccessibleName(windowTitle());

    const QString marks = report::MarkText(attempt.marks, attempt.rescored);
    // One entry makes one row of the form, in this order; object becomes the object name by which
    // the value's label can be found.
    const struct {
        const char *object;
        QString label;
        QString value;
    } facts[] = {
        {"who", tr("Pupil:"), attempt.name},
        {"class", tr("Class:"), attempt.pupilClass.isEmpty() ? tr("not given") : attempt.pupilClass},
        {"seat", tr("Computer:"), attempt.seat},
        {"test", tr("Test:"), attempt.program},
        {"time", tr("Time:"), report::ShownTime(attempt.pressed)},
        {"score", tr("Right answers:"), tr("%1 of %2").arg(attempt.right).arg(attempt.total)},
        {"grade", tr("Grade:"), QString::number(grades.Grade(attempt.right, attempt.total))},
        {"marks", tr("Checks:"), marks.isEmpty() ? tr("nothing found") : marks},
    };
    auto *form = new QFormLayout;
    for (const auto &fact : facts) {
        auto *value = new QLabel(fact.value, this);
        value->setObjectName(QString::fromLatin1(fact.object));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Cuts the closing colon, so that "Pupil:" is read as "Pupil". A translated label has to
        // end in a single such character too, or it loses a letter.
        value->setAccessibleName(fact.label.chopped(1));
        auto *label = new QLabel(fact.label, this);
        label->setBuddy(value);
        form->addRow(label, value);
    }

    // The rows are made at once, because setItem needs a row that exists.
    m_answers = new QTableWidget(int(answers.size()), 3, this);
    m_answers->setObjectName(QStringLiteral("answers"));
    m_answers->setAccessibleName(tr("Answers"));
    m_answers->setHorizontalHeaderLabels({tr("Question"), tr("Answer"), tr("Verdict")});
    m_answers->verticalHeader()->hide();
    m_answers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_answers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_answers->setWordWrap(true);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const report::AttemptAnswer &answer = answers[i];
        const int row = int(i);
        m_answers->setItem(row, 0, ReadOnlyCell(answer.question));
        // An answer the journal counts among the many it does not keep
        // apart was given, but its text is not known here.
        QString text = answer.answer;
        // Whether there was an answer is asked first, so that a missing text is not taken for a
        // given one. A null text and an empty one differ here: a given answer that is empty but
        // not null leaves the cell blank.
        if (!answer.answered)
            text = QStringLiteral("—");
        else if (answer.answer.isNull())
            text = tr("(given; text not kept)");
        m_answers->setItem(row, 1, ReadOnlyCell(text));
        QTableWidgetItem *verdict = ReadOnlyCell(!answer.answered ? tr("not answered")
                                                 : answer.right   ? tr("right")
                                                                  : tr("wrong"));
        // The colour only repeats the word.
        if (answer.answered)
            verdict->setForeground(answer.right ? QColor(0x1b, 0x6e, 0x20) : QColor(0xb0, 0x1c, 0x1c));
        m_answers->setItem(row, 2, verdict);
    }
    // Question and verdict take the width of their contents, and the answer column gets what is
    // left.
    m_answers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_answers->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_answers->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Rows follow the answer column's width, so that a long typed answer
    // wraps onto as many lines as it needs at the dialog's size.
    m_answers->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // Close has the reject role, so the button box reports it as rejected and the dialog ends with
    // that result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_answers, 1);
    layout->addWidget(buttons);
    resize(640, 560);
}

} // namespace teacher
