// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"

#include <QList>
#include <QWidget>

#include <cstddef>
#include <functional>

// A top-level window built from its stored layout. Its controls are children
// named as in the layout; a subclass binds its fields to them with Control(),
// and the click handlers its layout names (OnClick) once the window is
// complete (BindHandlers). The close box hides a window and
// keeps everything in it; closing the main window ends the program. Only the
// main window has a taskbar entry where the window system allows. On the first
// activation the focus goes to the first control in tab order that Tab can
// reach. Tab and Shift+Tab stop once at every control in tab order: at a
// radio group on its selected item, or, while nothing is selected, on its
// first item (Shift+Tab: its last), so that a keyboard alone answers every
// question. What a screen reader calls each control comes from the layout.
// Which window is the main one the application says.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(const FormLayout &layout);

    // Connects every button of the layout that names a click handler to that
    // method of the window. A handler of another window's class is a fault of
    // the layout table and stops the program at once. Call it on the finished
    // window: a base-class constructor cannot see the window's own class.
    void BindHandlers();

    void SetMainWindow(bool main) { m_mainWindow = main; }
    bool IsMainWindow() const { return m_mainWindow; }

    QString Caption() const { return windowTitle(); }
    // Makes the window visible and brings it to the front.
    void Show();
    // Tells a screen reader text at once, without moving the focus or
    // changing anything on screen; said again when repeated.
    void Announce(const QString &text);
    // The layout the window was built from.
    const FormLayout &StoredLayout() const { return m_layout; }
    // The controls that can take the focus, in tab order.
    const QList<QWidget *> &TabOrder() const { return m_tabOrder; }

    // The child control stored under name. A missing or mistyped control is
    // a fault of the layout table and stops the program at once.
    template <class T> T *Control(const char *name) const
    {
        T *control = findChild<T *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        if (!control)
            MissingControl(name);
        return control;
    }

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;

private:
    [[noreturn]] void MissingControl(const char *name) const;
    void BuildControls();
    void NameControls();
    const ControlLayout &Row(const char *name) const;
    void FocusFirstControl();
    void RenewAccessibleTree();
    QWidget *TabStopTarget(QWidget *stop, bool next) const;
    // Hides the window as its close box does; where another client destroyed
    // its native window, lets the next showing make a new one.
    void HideKeepingPlace(bool nativeWindowGone);

    const FormLayout &m_layout;
    QList<QWidget *> m_tabOrder;
    // The controls in tab order with each radio group once, as Tab visits them.
    QList<QWidget *> m_tabStops;
    class TNotice *m_notice = nullptr;
    bool m_activated = false;
    bool m_paintedSinceShown = false;
    bool m_mainWindow = false;
};

namespace detail {
template <class Method> struct MethodOwner;
template <class F> struct MethodOwner<void (F::*)()> {
    using Type = F;
};

template <auto Method> void CallOnWindow(TForm &window)
{
    using Window = typename MethodOwner<decltype(Method)>::Type;
    // BindHandlers has seen that the window is of the method's class.
    (static_cast<Window &>(window).*Method)();
}
} // namespace detail

// The click handler a layout row names: OnClick<&TForm1::Button1Click>. The
// method takes no arguments and belongs to a class of window (with Q_OBJECT,
// which says what class a window is).
template <auto Method>
inline constexpr ClickHandler OnClick{&detail::MethodOwner<decltype(Method)>::Type::staticMetaObject,
                                      &detail::CallOnWindow<Method>};

// A program's variable for one of its windows (Form2): it reads as a pointer
// to the window. The application builds the main window when it is created,
// the result window at the first showing, and every other window at the
// first use of its variable (its button shows it, the result reads it), or
// when asked for its windows by name or all together, so that start-up pays
// for little more than the first window. A window is the
// same whenever it is built: nothing in one depends on when that was.
template <class F> class TFormPointer {
public:
    using element_type = F;

    TFormPointer() = default;
    TFormPointer(std::nullptr_t) {}
    TFormPointer(const TFormPointer &) = delete;
    TFormPointer &operator=(const TFormPointer &) = delete;

    F *get() const
    {
        if (!m_form && m_build) {
            // Taken first: building the window points this variable at it.
            const std::function<void()> build = std::move(m_build);
            m_build = nullptr;
            build();
        }
        return m_form;
    }
    operator F *() const { return get(); }
    F *operator->() const { return get(); }
    F &operator*() const { return *get(); }

    // For the application: where the window is once built, how it is built.
    void Set(F *form)
    {
        m_form = form;
        m_build = nullptr;
    }
    void Defer(std::function<void()> build) { m_build = std::move(build); }
    void Clear()
    {
        m_form = nullptr;
        m_build = nullptr;
    }

private:
    mutable F *m_form = nullptr;
    mutable std::function<void()> m_build;
};
