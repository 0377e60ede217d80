// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "attemptsmodel.h"
#include "printout.h"
#include "reader.h"
#include "settings.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTableView;
class QTimer;

// The teacher's window over a journal folder: the attempts, sorted and
// filtered, each attempt on Enter; the item analysis of the attempts the
// filters leave; and everything out of the window (CSV, the HTML page, PDF,
// print, a class's grades). It is in the desktop's own look, not in the
// pupils' classic one: the teacher works in the desktop's other programs
// beside it. The reading runs on a thread of the JournalFolder's, so that
// the window answers while a million records come in or a share hangs.
namespace teacher {

class AnalysisPage;
class JournalFolder;

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The folder named on the command line, else the one opened last, else
    // the school's journal folder; with none of them, asks.
    void Start(const QString &argument);
    // Reads the folder and remembers it as the one opened last.
    void OpenFolder(const QString &folder);

    // The folder opened last, as the teacher's own settings keep it.
    static QString LastFolder();

    AttemptsModel *Model() const { return m_model; }
    JournalFolder *Folder() const { return m_folder; }
    QTableView *Table() const { return m_table; }
    AnalysisPage *Analysis() const { return m_analysis; }

    // The item analysis of the attempts the filters leave, made afresh.
    void RefreshAnalysis();
    // What the PDF and the printer get: the table as shown, the analysis.
    Printout MakePrintout();

    // Out of the window, without asking where: false, with a message box,
    // when the file cannot be written.
    bool WriteCsv(const QString &path);
    bool WritePage(const QString &path);
    bool WritePdfFile(const QString &path);
    bool WriteClassGrades(const QString &path, const QString &pupilClass, const QString &test);

private:
    void BuildActions();
    void BuildAttemptsPage(QWidget *page);
    void ReadSchoolSettings();
    void ChooseFolder();
    void ApplyFilter();
    void ClearFilter();
    void FillChoices();
    void ShowCounts();
    void ShowProgress(qint64 done, qint64 total);
    void ShowProblem(const results::ReadProblem &problem);
    void Loaded();
    void DataChanged();
    void OpenAttempt(const QModelIndex &index);
    void ExportCsv();
    void ExportPage();
    void ExportPdf();
    void PrintOut();
    void ExportClassGrades();
    void About();
    void Say(const QString &message);
    // A file name asked for, with the suffix added when the teacher left it off.
    QString AskSaveName(const QString &title, const QString &suggested, const QString &filter);
    bool WriteFile(const QString &path, const std::function<void(QIODevice &)> &write);

    AttemptsModel *m_model = nullptr;
    JournalFolder *m_folder = nullptr;
    results::GradeScale m_grades;
    QString m_schoolJournal;
    // What is wrong with the school's settings file; empty when nothing is.
    QString m_settingsProblem;

    QTabWidget *m_tabs = nullptr;
    QLabel *m_message = nullptr;
    QComboBox *m_test = nullptr;
    QComboBox *m_class = nullptr;
    QCheckBox *m_fromOn = nullptr;
    QCheckBox *m_untilOn = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_until = nullptr;
    QLineEdit *m_name = nullptr;
    QTableView *m_table = nullptr;
    AnalysisPage *m_analysis = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_place = nullptr;
    QProgressBar *m_progress = nullptr;
    // Many batches arrive in a second while a folder is read: the analysis
    // waits for a pause rather than being made again for each.
    QTimer *m_analysisTimer = nullptr;
    bool m_analysisStale = true;
    bool m_columnsSized = false;
    // The teacher has moved the table's current cell.
    bool m_currentChosen = false;
    // The message says the folder is empty: the first attempt takes it away.
    bool m_saidEmpty = false;
};

} // namespace teacher
