// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// schooltests-results: the teacher's window over the journal folder.

#include "mainwindow.h"
#include "translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("schooltests"));
    QCoreApplication::setApplicationName(QStringLiteral("schooltests-results"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCHOOLTESTS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    const teacher::Translations translations;

    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon/%1/%2.png").arg(size).arg(QStringLiteral(PROGRAM_ID)));
    QGuiApplication::setWindowIcon(icon);

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "The results of algotest and logictest kept in a journal folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QCoreApplication::translate("main", "folder"),
                                 QCoreApplication::translate("main", "The journal folder to open."),
                                 QCoreApplication::translate("main", "[folder]"));
    parser.process(app);

    teacher::MainWindow window;
    window.show();
    const QStringList folders = parser.positionalArguments();
    window.Start(folders.isEmpty() ? QString() : folders.front());
    return QApplication::exec();
}
