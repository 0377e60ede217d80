// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Pictures of the teacher's window on the fixture journal, in Russian, for
// a person to look at: the attempts, one attempt, the item analysis, and
// the PDF of what the window shows.
//
//   results_shots <directory>
//
// Not a test: it checks nothing, it only shows.

#include "analysispage.h"
#include "attemptdialog.h"
#include "journalfolder.h"
#include "mainwindow.h"
#include "translations.h"
#include "window_fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: results_shots <directory>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir journal;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_DIRS", config.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    if (!journal.isValid() || !WriteFixtureJournal(journal.path()) || !out.mkpath(QStringLiteral(".")))
        return 1;
    const teacher::Translations russian(QLocale(QLocale::Russian, QLocale::Russia));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    teacher::MainWindow window;
    window.resize(1240, 640);
    window.show();
    QEventLoop wait;
    QObject::connect(window.Folder(), &teacher::JournalFolder::loaded, &wait, &QEventLoop::quit);
    window.OpenFolder(journal.path());
    if (!window.Folder()->Loaded())
        wait.exec();
    QCoreApplication::processEvents();
    bool saved = window.grab().save(out.filePath(QStringLiteral("results-attempts.png")));

    QTableView *table = window.Table();
    table->setFocus();
    table->setCurrentIndex(window.Model()->index(2, 0));
    QTest::keyClick(table, Qt::Key_Return);
    auto *dialog = window.findChild<teacher::AttemptDialog *>();
    if (!dialog)
        return 1;
    if (!QTest::qWaitForWindowExposed(dialog))
        return 1;
    saved = dialog->grab().save(out.filePath(QStringLiteral("results-attempt.png"))) && saved;
    dialog->close();

    window.findChild<QTabWidget *>(QStringLiteral("pages"))->setCurrentWidget(window.Analysis());
    QCoreApplication::processEvents();
    saved = window.grab().save(out.filePath(QStringLiteral("results-analysis.png"))) && saved;
    // And on paper, as the File menu writes it (pdftoppm makes pictures of
    // its pages).
    saved = window.WritePdfFile(out.filePath(QStringLiteral("results.pdf"))) && saved;
    return saved ? 0 : 1;
}
