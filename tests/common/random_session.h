// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "resident_memory.h"
#include "window_testing.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <functional>

// Drives a program's windows the way a restless pupil might: from a seed,
// one random action after another on whatever windows are showing. A failing
// run names its seed and step, and the actions that led there, so it can be
// replayed exactly (set SESSION_SEED).
class RandomSession {
public:
    explicit RandomSession(quint32 seed) : m_random(seed) {}

    // Performs one action and returns what it did.
    QString Step()
    {
        const std::vector<TForm *> windows = VisibleWindows();
        TForm *window = windows[m_random.bounded(static_cast<quint32>(windows.size()))];
        QString done;
        switch (m_random.bounded(10)) {
        case 0:
        case 1:
        case 2:
            done = SelectItem(window);
            break;
        case 3:
            done = EnterText(window);
            break;
        case 4:
        case 5:
            done = PressButton(window);
            break;
        case 6:
            done = CloseWindow(window);
            break;
        default:
            done = PressKey(window);
            break;
        }
        m_history << done;
        if (m_history.size() > 12)
            m_history.removeFirst();
        return done;
    }

    // The last few actions, oldest first, for a failure message.
    QString History() const { return m_history.join(QStringLiteral("\n  ")); }

    // Texts of every sort a pupil might type or paste: Latin and Cyrillic
    // look-alikes, characters code page 1251 lacks, emoji, and long ones.
    QString RandomText()
    {
        static const QString pieces[] = {
            QStringLiteral("0011"),
            QStringLiteral("DCBA"),
            QString::fromUtf8("Антон"),
            QString::fromUtf8("Алекс"),
            QString::fromUtf8("СталкеР"),
            QString::fromUtf8("АВСD"),
            QStringLiteral(" "),
            QStringLiteral("  "),
            QString::fromUtf8("ё\u00a0№"),
            QString::fromUtf8("中文"),
            QString::fromUtf8("😀👍🏽"),
            QString::fromUtf8("ẞ\u0301\u200b"),
            QStringLiteral("\t"),
            QStringLiteral("x := x + 1;"),
            QString(),
        };
        QString text;
        const int count = static_cast<int>(m_random.bounded(1, 4));
        for (int i = 0; i < count; ++i)
            text += pieces[m_random.bounded(static_cast<quint32>(std::size(pieces)))];
        if (m_random.bounded(40) == 0) // now and then a very long one
            text = text.repeated(static_cast<int>(
                                     m_random.bounded(1, 10000 / std::max<qsizetype>(1, text.size()) + 1)))
                       .left(10000);
        return text;
    }

    static std::vector<TForm *> VisibleWindows()
    {
        std::vector<TForm *> windows;
        for (const auto &form : Application->Forms())
            if (form->isVisible())
                windows.push_back(form.get());
        return windows;
    }

private:
    template <class T> T *Any(TForm *window)
    {
        const QList<T *> found = window->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
        return found.isEmpty() ? nullptr : found[m_random.bounded(static_cast<quint32>(found.size()))];
    }

    QString SelectItem(TForm *window)
    {
        TRadioGroup *group = Any<TRadioGroup>(window);
        if (!group)
            return QStringLiteral("no group on %1").arg(window->objectName());
        const int item = static_cast<int>(m_random.bounded(static_cast<quint32>(group->Count())));
        QTest::mouseClick(group->Button(item), Qt::LeftButton);
        return QStringLiteral("click %1.%2 item %3").arg(window->objectName(), group->objectName()).arg(item);
    }

    QString EnterText(TForm *window)
    {
        QWidget *field = m_random.bounded(2) ? static_cast<QWidget *>(Any<TEdit>(window)) : nullptr;
        if (!field)
            field = Any<TMemo>(window);
        if (!field)
            field = Any<TEdit>(window);
        if (!field)
            return QStringLiteral("no text field on %1").arg(window->objectName());
        const QString text = RandomText();
        const QString where = window->objectName() + u'.' + field->objectName();
        switch (m_random.bounded(3)) {
        case 0: // typed key by key, short texts only
            field->setFocus();
            TypeText(field, text.left(40));
            return QStringLiteral("type %1 chars into %2").arg(text.left(40).size()).arg(where);
        case 1: // pasted
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            return QStringLiteral("paste %1 chars into %2").arg(text.size()).arg(where);
        default: // pasted from an empty clipboard, or everything selected and cleared
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(field, m_random.bounded(2) ? Qt::Key_V : Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
            return QStringLiteral("empty paste / clear in %1").arg(where);
        }
    }

    QString PressButton(TForm *window)
    {
        auto *button = window->findChild<TButton *>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
        QTest::mouseClick(button, Qt::LeftButton);
        return QStringLiteral("press %1.Button1").arg(window->objectName());
    }

    QString CloseWindow(TForm *window)
    {
        // Closing the main window ends the program: not an action to go on from.
        if (window->IsMainWindow())
            return PressButton(window);
        window->close();
        return QStringLiteral("close %1").arg(window->objectName());
    }

    QString PressKey(TForm *window)
    {
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Tab, Qt::NoModifier},        {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_Down, Qt::NoModifier},       {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Right, Qt::NoModifier},      {Qt::Key_Space, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier},
        };
        const auto &[key, modifiers] = keys[m_random.bounded(static_cast<quint32>(std::size(keys)))];
        QWidget *target = window->focusWidget();
        if (!target || !target->isVisible())
            target = window;
        const QString name = ControlName(target);
        QTest::keyClick(target, key, modifiers);
        return QStringLiteral("key %1%2 on %3.%4")
            .arg(modifiers & Qt::ShiftModifier ? QStringLiteral("Shift+") : QString())
            .arg(QKeySequence(key).toString(), window->objectName(), name);
    }

    QRandomGenerator m_random;
    QStringList m_history;
};

// What the result window should show after a press: the count of right
// answers and the list's lines.
struct ExpectedResult {
    QString count;
    QStringList lines;
};

// Runs a session of steps actions from seed on the program's windows. After
// every press of the result button, by mouse or key, right after the
// window's own handler, the count label and the list are compared with what
// expected() gives at that moment. Fails with the seed, the step and the
// actions that led there at the first difference or when the main window
// goes away, and fails when no action pressed the result button at all.
inline void RunCheckedSession(quint32 seed, int steps, TButton *resultButton, const TLabel *countLabel,
                              TListBox *list, const std::function<ExpectedResult()> &expected)
{
    RandomSession session(seed);
    const TForm *mainWindow = Application->MainForm();
    int step = 0;
    int presses = 0;
    QString mismatch;
    const QMetaObject::Connection check = QObject::connect(resultButton, &QPushButton::clicked, [&] {
        ++presses;
        const ExpectedResult want = expected();
        const QString shown = countLabel->Caption();
        const QStringList lines = list->Items().ToList();
        if (mismatch.isEmpty() && (shown != want.count || lines != want.lines))
            mismatch = QStringLiteral("step %1: shown %2 [%3], expected %4 [%5]")
                           .arg(step)
                           .arg(shown, lines.join(u','), want.count, want.lines.join(u','));
    });
    const auto disconnect = qScopeGuard([check] { QObject::disconnect(check); });
    for (step = 0; step < steps && mismatch.isEmpty(); ++step) {
        session.Step();
        QVERIFY2(mainWindow->isVisible(),
                 qPrintable(QStringLiteral("seed %1 step %2: the main window went away after\n  %3")
                                .arg(seed)
                                .arg(step)
                                .arg(session.History())));
    }
    QVERIFY2(mismatch.isEmpty(),
             qPrintable(QStringLiteral("seed %1 %2 after\n  %3").arg(seed).arg(mismatch, session.History())));
    // Every session reaches the result window a few times, or it proves little.
    QVERIFY2(presses > 0, qPrintable(QStringLiteral("seed %1 never pressed the result button").arg(seed)));
    qInfo("seed %u: %d actions, %d result presses", seed, steps, presses);
}

// Presses every window's button, round after round, and gives the resident
// memory after the first hundred rounds and after the last.
inline std::pair<qint64, qint64> PressEveryButton(const std::vector<TForm *> &windows, int rounds)
{
    std::vector<QAbstractButton *> buttons;
    for (TForm *window : windows)
        buttons.push_back(
            window->findChild<TButton *>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly));
    qint64 settled = 0;
    for (int round = 0; round < rounds; ++round) {
        for (QAbstractButton *button : buttons)
            button->click();
        // What a press leaves for the event loop (activation from the window
        // system, repaints) is handled, as the running program's loop does;
        // left to pile up it would look like growth of the program's own.
        QCoreApplication::processEvents();
        if (round == 100)
            settled = ResidentKib();
    }
    return {settled, ResidentKib()};
}

// Resident memory after the last round within 1 MiB of where it settled.
// Call it last in a test: under AddressSanitizer it skips the test.
inline void ExpectFlatResidentMemory(std::pair<qint64, qint64> resident)
{
    const auto [settled, now] = resident;
    if (!kResidentMemoryIsOwn)
        QSKIP("the sanitizer's quarantine holds freed memory; the normal build measures it");
    QVERIFY2(
        settled > 0 && now - settled <= 1024,
        qPrintable(
            QStringLiteral("resident %1 KiB after 100 rounds, %2 KiB after the last").arg(settled).arg(now)));
}

// The seeds of one run: SESSION_SEED replays one, otherwise a fixed few.
inline QList<quint32> SessionSeeds()
{
    if (qEnvironmentVariableIsSet("SESSION_SEED"))
        return {static_cast<quint32>(qEnvironmentVariableIntValue("SESSION_SEED"))};
    return {1, 2, 3, 20261217};
}

// The rows of a session test: one per seed, in a column "seed".
inline void AddSeedRows()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : SessionSeeds())
        QTest::addRow("seed %u", seed) << seed;
}
