// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "form.h"
#include "startup.h"

#include <QApplication>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

// The one application object: sets up the window font, the classic style and
// its palette, Qt's own texts in the language of the system locale, creates
// the windows hidden in the stored order and runs the event loop until the
// main window (the first one created) is closed.
// Made for a program (with its ProgramInfo) it answers --help and --version
// without starting Qt and ends the program there, passes the rest of the
// command line to Qt for Qt's own options, gives the windows the program's
// icon and desktop id, and says in one line what is wrong when there is no
// window system or no Tahoma face.
// Made without one (the tests) it reads no command line beyond argv[0].
class TApplication final {
public:
    TApplication(int argc, char **argv, const ProgramInfo &program = {});
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    void Initialize() {}

    // Builds a window hidden, binds its handlers and points reference at it.
    // The first window created is the main one.
    template <class F> void CreateForm(F *&reference)
    {
        auto form = std::make_unique<F>();
        reference = form.get();
        m_clearReferences.push_back([&reference] { reference = nullptr; });
        Adopt(std::move(form));
    }

    // Shows the main window and runs the loop; returns the exit code, 0.
    int Run();

    TForm *MainForm() const { return m_mainForm; }
    const std::vector<std::unique_ptr<TForm>> &Forms() const { return m_forms; }
    // The window of that object name ("Form3"), or nullptr.
    TForm *FindForm(QStringView name) const;

    // Destroys every window and clears the variables that pointed at them,
    // so that a test can start again from freshly created windows.
    void DestroyForms();

    // Font, style and palette, for tests that build windows on a plain
    // QApplication of their own. Returns false when no Tahoma face is to be
    // had and the closest face stands in.
    static bool SetUpLook();

private:
    static std::vector<char *> QtArguments(int argc, char **argv, const ProgramInfo &program);
    void Adopt(std::unique_ptr<TForm> form);

    // Qt keeps pointers into the argument list and edits it: it lives here,
    // ahead of the application object that uses it.
    std::vector<char *> m_arguments;
    int m_argc = static_cast<int>(m_arguments.size()) - 1;
    startup::PlatformGuard m_platformGuard;
    QApplication m_app;
    QTranslator m_qtTranslations;
    TForm *m_mainForm = nullptr;
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::vector<std::function<void()>> m_clearReferences;
    // Minimising the main window takes the whole program down with it.
    std::unique_ptr<QObject> m_minimiseTogether;
};

// The application object while one exists.
extern TApplication *Application;
