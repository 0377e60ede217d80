#pragma once

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "answer_key.h"
#include "application.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <vector>

namespace logictest {

inline constexpr int kWindowCount = 11;

// The eleven windows of a freshly started program: created hidden in the
// program's order and published through the globals the button handlers use.
// Each test makes its own, so that no selection, focus or verdict of one test
// leaks into the next.
class Windows final {
public:
    Windows()
    {
        Score = logic::Score{};
        Create(Form1);
        Create(Form2);
        Create(Form3);
        Create(Form4);
        Create(Form5);
        Create(Form6);
        Create(Form7);
        Create(Form8);
        Create(Form9);
        Create(Form10);
        Create(Form11);
    }

    ~Windows()
    {
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
        Form4 = nullptr;
        Form5 = nullptr;
        Form6 = nullptr;
        Form7 = nullptr;
        Form8 = nullptr;
        Form9 = nullptr;
        Form10 = nullptr;
        Form11 = nullptr;
        Score = logic::Score{};
    }

    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    // Window FormN for N = 1 ... 11.
    TForm *Form(int n) const { return m_forms.at(static_cast<std::size_t>(n - 1)).get(); }

private:
    template <class F> void Create(F *&global)
    {
        auto form = std::make_unique<F>();
        global = form.get();
        m_forms.push_back(std::move(form));
    }

    std::vector<std::unique_ptr<TForm>> m_forms;
};

// The look the program sets up, on the test's own application object.
inline void SetUpApplication()
{
    TApplication::SetUpLook();
    // Closing windows in a test must not end the test's event loops.
    QApplication::setQuitOnLastWindowClosed(false);
}

template <class T> T *Find(const TForm *form, const QString &name)
{
    return form->findChild<T *>(name, Qt::FindDirectChildrenOnly);
}

// The stored control a focused widget belongs to: a radio group for its
// items, the widget itself otherwise.
inline QString ControlName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<none>");
    if (qobject_cast<const QRadioButton *>(widget) && widget->parentWidget())
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

// Clicks the round mark of an item, where a click selects it whatever the
// length of the item's text.
inline void ClickItem(TRadioGroup *group, int index)
{
    QRadioButton *button = group->Button(index);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
}

// Types text key by key into the focused edit field. QTest::keyClicks can
// only send Latin-1, so other letters go as key events carrying their text.
inline void TypeText(QWidget *edit, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(edit, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
}

// Clicks into an edit field, clears it and types text as a pupil would.
inline void ReplaceText(TEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, text);
}

} // namespace logictest
