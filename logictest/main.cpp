// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "forms.h"
#include "session.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv, Program());
    app.Initialize();
    results::Session::Start(argc, argv, Program());
    CreateForms(app);
    return results::RunProgram(app);
}
