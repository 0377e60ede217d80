#pragma once

#include "form.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <vector>

// The one application object: sets up the window font, the classic style and
// its palette, creates the windows hidden in the stored order and runs the
// event loop until the main window (the first one created) is closed.
// It reads no command line beyond the program's own name.
class TApplication final {
public:
    TApplication(int argc, char **argv);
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
    // QApplication of their own.
    static void SetUpLook();

private:
    void Adopt(std::unique_ptr<TForm> form);

    int m_argc = 1;
    char *m_argv[2] = {nullptr, nullptr};
    QApplication m_app;
    TForm *m_mainForm = nullptr;
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::vector<std::function<void()>> m_clearReferences;
    // Minimising the main window takes the whole program down with it.
    std::unique_ptr<QObject> m_minimiseTogether;
};

// The application object while one exists.
extern TApplication *Application;
