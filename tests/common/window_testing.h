#pragma once

#include "controls.h"
#include "form.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// Windows made for one test, as a program makes them: created hidden, in the
// program's order, with the program's window variables pointing at them so
// that the button handlers find each other. A test that wants windows nobody
// has touched yet makes a new set; the variables are cleared when it goes.
class TestWindows {
public:
    TestWindows() = default;
    ~TestWindows()
    {
        for (const auto &clear : m_clearGlobals)
            clear();
    }
    TestWindows(const TestWindows &) = delete;
    TestWindows &operator=(const TestWindows &) = delete;

    // In creation order.
    std::vector<TForm *> All() const
    {
        std::vector<TForm *> forms;
        for (const auto &form : m_forms)
            forms.push_back(form.get());
        return forms;
    }

    // The window with the given caption, or nullptr.
    TForm *ByCaption(const QString &caption) const
    {
        for (const auto &form : m_forms)
            if (form->Caption() == caption)
                return form.get();
        return nullptr;
    }

protected:
    template <class F> void Create(F *&global)
    {
        auto form = std::make_unique<F>();
        global = form.get();
        m_clearGlobals.push_back([&global] { global = nullptr; });
        m_forms.push_back(std::move(form));
    }

private:
    std::vector<std::unique_ptr<TForm>> m_forms;
    std::vector<std::function<void()>> m_clearGlobals;
};

template <class T> T *Find(const TForm *form, const QString &name)
{
    return form ? form->findChild<T *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// Clicks the round mark of an item, where a click selects it whatever the
// length of the item's text.
inline void ClickItem(TRadioGroup *group, int index)
{
    QVERIFY(group);
    QRadioButton *button = group->Button(index);
    QVERIFY(button);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
    QCOMPARE(group->ItemIndex(), index);
}

// Types text key by key into the focused widget. QTest::keyClicks can only
// send Latin-1, so other letters go as key events carrying their text.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(widget, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(ch.toUpper().unicode()),
                                QString(ch), Qt::NoModifier);
    }
}
