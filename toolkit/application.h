// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "form.h"
#include "startup.h"

#include <QApplication>
#include <QTranslator>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

// The one application object: sets up the window font, the classic style and
// its palette, Qt's own texts in the language of the system locale, creates
// the windows hidden in the stored order (a program's windows other than the
// main one are built when first used) and runs the event loop until the main
// window (the first one created) is closed.
// Made for a program (with its ProgramInfo, and what its command line said
// of Qt's options) it readies the environment Qt starts in, passes the
// command line to Qt for Qt's own options, gives the windows the program's
// icon and desktop id, and says in one line what is wrong when there is no
// window system or no Tahoma face. Whatever the program answers itself
// (--help, --version) is answered before it is made.
// Made without one (the tests) it reads no command line beyond argv[0].
class TApplication final {
public:
    TApplication(int argc, char **argv, const ProgramInfo &program = {},
                 const startup::QtOptions &options = {});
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
        const std::size_t slot = m_forms.size();
        m_forms.emplace_back();
        m_names.push_back(form->objectName());
        m_builders.emplace_back();
        Adopt(slot, std::move(form));
    }

    // The same for a window variable of a program: the main window is built
    // at once, any other one when it is first used (see TFormPointer), or in
    // idle time once the window created before it has painted, in its place
    // in the creation order.
    template <class F> void CreateForm(TFormPointer<F> &reference)
    {
        const std::size_t slot = m_forms.size();
        m_forms.emplace_back();
        m_names.push_back(QString::fromLatin1(F::Layout.name));
        m_clearReferences.push_back([&reference] { reference.Clear(); });
        m_builders.push_back([this, slot, &reference] {
            auto form = std::make_unique<F>();
            reference.Set(form.get());
            Adopt(slot, std::move(form));
        });
        if (!m_mainForm) {
            Build(slot);
            return;
        }
        reference.Defer([this, slot] { Build(slot); });
        WatchFirstShowing();
    }

    // Shows the main window and runs the loop; returns the exit code, 0.
    int Run();

    TForm *MainForm() const { return m_mainForm; }
    // Every window, in creation order; those not yet built are built first.
    const std::vector<std::unique_ptr<TForm>> &Forms();
    // The window of that object name ("Form3"), built if it was not yet, or
    // nullptr.
    TForm *FindForm(QStringView name);
    // Whether the window of that name has been built; false for none.
    bool IsBuilt(QStringView name) const;

    // Destroys every window and clears the variables that pointed at them,
    // so that a test can start again from freshly created windows.
    void DestroyForms();

    // Font, style and palette, for tests that build windows on a plain
    // QApplication of their own. Returns false when no Tahoma face is to be
    // had and the closest face stands in.
    static bool SetUpLook();

private:
    static std::vector<char *> QtArguments(int argc, char **argv, const ProgramInfo &program,
                                           const startup::QtOptions &options);
    void Adopt(std::size_t slot, std::unique_ptr<TForm> form);
    void Build(std::size_t slot);
    // At the first showing of any window, builds the last window created,
    // the result: whatever watches the result from the start of the run
    // finds it there.
    void WatchFirstShowing();

    // Qt keeps pointers into the argument list and edits it: it lives here,
    // ahead of the application object that uses it.
    std::vector<char *> m_arguments;
    int m_argc = static_cast<int>(m_arguments.size()) - 1;
    startup::PlatformGuard m_platformGuard;
    QApplication m_app;
    QTranslator m_qtTranslations;
    TForm *m_mainForm = nullptr;
    // In creation order; a window not yet built is null, with its name and
    // what builds it beside it.
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::vector<QString> m_names;
    std::vector<std::function<void()>> m_builders;
    std::vector<std::function<void()>> m_clearReferences;
    // Minimising the main window takes the whole program down with it.
    std::unique_ptr<QObject> m_minimiseTogether;
    std::unique_ptr<QObject> m_firstShowing;
};

// The application object while one exists.
extern TApplication *Application;

// One window of a program's table of windows, by the variable the program
// keeps it in: its class's stored layout, and the creation that points the
// variable at it. A program lists its windows once, in the pupil's order,
// as a table of Stored<FormN>(); its window order and its CreateForms both
// read that table.
struct StoredForm {
    const FormLayout *layout;
    void (*create)(TApplication &application);
};

template <auto &Variable> constexpr StoredForm Stored()
{
    using Form = typename std::remove_reference_t<decltype(Variable)>::element_type;
    return {&Form::Layout, [](TApplication &application) { application.CreateForm(Variable); }};
}

// The layouts of a table of windows, in its order.
template <std::size_t N> constexpr std::array<const FormLayout *, N> LayoutsOf(const StoredForm (&forms)[N])
{
    std::array<const FormLayout *, N> layouts{};
    for (std::size_t i = 0; i < N; ++i)
        layouts[i] = forms[i].layout;
    return layouts;
}

// Creates the windows of a table, in its order; the first is the main one.
inline void CreateAll(TApplication &application, std::span<const StoredForm> forms)
{
    for (const StoredForm &form : forms)
        form.create(application);
}
