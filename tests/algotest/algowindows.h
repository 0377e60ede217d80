#pragma once

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "application.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <vector>

// The twelve windows of the test, built as the program builds them and in
// the same order, with the window variables pointing at them so that the
// button handlers find each other. A test that wants windows nobody has
// touched yet makes a new set; the variables are cleared when it goes.
class AlgoWindows final {
public:
    AlgoWindows()
    {
        Create(Form1);
        Create(Form2);
        Create(Form3);
        Create(Form4);
        Create(Form5);
        Create(Form6);
        Create(Form7);
        Create(Form10);
        Create(Form11);
        Create(Form12);
        Create(Form13);
        Create(Form8);
    }
    ~AlgoWindows()
    {
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
        Form4 = nullptr;
        Form5 = nullptr;
        Form6 = nullptr;
        Form7 = nullptr;
        Form10 = nullptr;
        Form11 = nullptr;
        Form12 = nullptr;
        Form13 = nullptr;
        Form8 = nullptr;
    }
    AlgoWindows(const AlgoWindows &) = delete;
    AlgoWindows &operator=(const AlgoWindows &) = delete;

    // The window whose caption is name ("Form1" ... "Form13").
    TForm *Window(const QString &name) const
    {
        for (const auto &form : m_forms)
            if (form->Caption() == name)
                return form.get();
        return nullptr;
    }

    // In creation order.
    std::vector<TForm *> All() const
    {
        std::vector<TForm *> forms;
        for (const auto &form : m_forms)
            forms.push_back(form.get());
        return forms;
    }

private:
    template <class F> void Create(F *&global)
    {
        auto form = std::make_unique<F>();
        global = form.get();
        m_forms.push_back(std::move(form));
    }

    std::vector<std::unique_ptr<TForm>> m_forms;
};

// The pupil's order through the question windows, then the result window.
inline const QStringList kChain = {"Form1", "Form2",  "Form3",  "Form4",  "Form5",  "Form6",
                                   "Form7", "Form10", "Form11", "Form12", "Form13", "Form8"};

template <class T> T *ControlOf(const TForm *form, const QString &name)
{
    return form ? form->findChild<T *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// Clicks the round button of an item, where a click always lands whatever
// the length of the item's text.
inline void ClickItem(TRadioGroup *group, int index)
{
    QVERIFY(group);
    QRadioButton *button = group->Button(index);
    QVERIFY(button);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
    QCOMPARE(group->ItemIndex(), index);
}

inline void ClickButton1(TForm *form)
{
    QVERIFY(form);
    auto *button = ControlOf<TButton>(form, QStringLiteral("Button1"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Tests run on the program's own application object, so that font, style
// and the rule that closing a window only hides it are those of the program.
#define ALGOTEST_MAIN(TestClass)                                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        TApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
