#pragma once

#include "layout.h"

#include <QList>
#include <QWidget>

// A top-level window built from its stored layout. Its controls are children
// named as in the layout; a subclass binds its fields to them with Control().
// The close box hides a window and keeps everything in it; closing the main
// window ends the program, and minimising it takes the others down with it.
// Only the main window has a taskbar entry where the window system allows. On the first activation the focus
// goes to the first control in tab order that Tab can reach.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(const FormLayout &layout);

    QString Caption() const { return windowTitle(); }
    // Makes the window visible and brings it to the front.
    void Show();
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
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    [[noreturn]] void MissingControl(const char *name) const;
    void BuildControls(const FormLayout &layout);
    void FocusFirstControl();

    QList<QWidget *> m_tabOrder;
    bool m_activated = false;
};
