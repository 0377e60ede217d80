// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "journal.h"
#include "settings.h"

#include <QDialog>

#include <vector>

class QTableWidget;

// One attempt as the pupil left it at the last press: who, where, when and
// how it went, then every question with the answer as it stood and whether
// it was right, said in words so that it reads in black and white and to a
// screen reader alike. The dialog keeps copies: the journal may grow under
// it while it is open.
namespace teacher {

class AttemptDialog final : public QDialog {
    Q_OBJECT

public:
    AttemptDialog(const report::AttemptLine &attempt, const std::vector<report::AttemptAnswer> &answers,
                  const results::GradeScale &grades, QWidget *parent = nullptr);

    // The answers' table: question, answer, verdict.
    QTableWidget *Answers() const { return m_answers; }

private:
    QTableWidget *m_answers = nullptr;
};

} // namespace teacher
