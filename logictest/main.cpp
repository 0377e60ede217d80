// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "commandline.h"
#include "forms.h"
#include "session.h"

// Starts the program in a fixed order: the command line supplies the Qt arguments and the journal
// setting, and the windows are created only after the session has started.
int main(int argc, char **argv)
{
    const commandline::CommandLine commandLine = commandline::Read(argc, argv, Program());
    TApplication app(argc, argv, Program(), commandLine.qt);
    app.Initialize();
    results::Session::Start(commandLine.journal, Program());
    CreateForms(app);
    return results::RunProgram(app);
}
