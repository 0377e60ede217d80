// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// schooltests-results: the teacher's window over the journal folder.

#include "mainwindow.h"
#include "translations.h"
#include "wayland.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstring>
#include <memory>

namespace {

// --help and --version print and end without a window, so that they work
// where there is no display at all (a terminal over ssh, a package check).
bool OnlyText(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char *option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

// The folder named on the command line, if any; Qt's own options are
// Qt's.
QString FolderArgument(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "The results of algotest and logictest kept in a journal folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QCoreApplication::translate("main", "folder"),
                                 QCoreApplication::translate("main", "The journal folder to open."),
                                 QCoreApplication::translate("main", "[folder]"));
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    return folders.isEmpty() ? QString() : folders.front();
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (OnlyText(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("schooltests"));
    QCoreApplication::setApplicationName(QStringLiteral("schooltests-results"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCHOOLTESTS_VERSION));
    const teacher::Translations translations;
    const QString folder = FolderArgument(*app);

    QGuiApplication::setDesktopFileName(QStringLiteral(PROGRAM_ID));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon/%1/%2.png").arg(size).arg(QStringLiteral(PROGRAM_ID)));
    QGuiApplication::setWindowIcon(icon);

    int code = 0;
    {
        teacher::MainWindow window;
        window.show();
        window.Start(folder);
        code = QCoreApplication::exec();
    }
    // Once the window is gone, before the application object goes.
    wayland::SettleReadersBeforeClosing();
    return code;
}
