// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// TEdit's editing: keys, mouse and clipboard checked against Qt's own line
// edit given the same text and input; undo; the bound on what it keeps; what
// input methods and screen readers are told.
#include "application.h"
#include "resident_memory.h"
#include "sample_layout.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// An edit of ours and Qt's line edit side by side on one window.
struct Pair {
    // The form comes first because the two members below are initialised from it.
    TSampleForm form;
    TEdit *ours = form.Edit1;
    // A child of the form, which deletes it.
    QLineEdit *qt = new QLineEdit(&form);

    Pair()
    {
        // Both edits have the same size and left edge, so one x coordinate means the same place in
        // each.
        qt->setGeometry(ours->geometry().translated(0, 30));
        // The form is only shown here; a test must still wait for the window to be active before
        // it sends keys.
        form.Show();
    }
};

// Whatever accessibility events the edit sends, one line each.
QStringList *g_events = nullptr;

// Qt takes a plain function as update handler, with no room for a context, so the list to fill is
// reached through g_events.
void RecordEvent(QAccessibleEvent *event)
{
    // Events are dropped while no list is set, and so are those of other objects such as the form
    // or the QLineEdit.
    if (!g_events || !qobject_cast<TEdit *>(event->object()))
        return;
    // The type tells which event class the object has, and so which cast is valid.
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        *g_events << u"insert %1 %2"_s.arg(inserted->changePosition()).arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        *g_events << u"remove %1 %2"_s.arg(removed->changePosition()).arg(removed->textRemoved());
        break;
    }
    // An update is written with the removed text before the inserted one and without its position.
    case QAccessible::TextUpdated: {
        auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        *g_events << u"update %1 %2"_s.arg(updated->textRemoved(), updated->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
        *g_events << u"cursor %1"_s.arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        *g_events << u"selection %1 %2"_s.arg(selection->selectionStart()).arg(selection->selectionEnd());
        break;
    }
    // Other events, such as the one for gaining focus, stay out of the list, so the expected
    // sequences need not name them.
    default:
        break;
    }
}

// The entries of an edit's context menu: text and whether enabled.
QStringList Entries(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        // An entry is written as its text with " +" when enabled or " -" when disabled, so one
        // list comparison covers wording, order and state.
        if (!action->isSeparator())
            entries << action->text() + (action->isEnabled() ? u" +"_s : u" -"_s);
    }
    return entries;
}

// The context menu the edit opens, as the menu key opens it.
QMenu *OpenMenu(TEdit *edit)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    // The menu is found by its object name among the edit's children, and the result is null if
    // there is none. The caller must delete it: a menu left alive could be found again by the next
    // call.
    return edit->findChild<QMenu *>(u"qt_edit_menu"_s);
}

QString Repeated(const QString &unit, qsizetype length)
{
    QString text;
    // The unit must not be empty, or the loop would not end.
    while (text.size() < length)
        text += unit;
    // The last unit is cut to fit: 11112 repeats of an 18-character unit make 200016 characters,
    // cut to 200000.
    text.truncate(length);
    return text;
}

} // namespace

// Tests TEdit in two ways: against a QLineEdit that gets the same input at run time, and against
// results written down for undo, input methods and accessibility. As in Qt Test generally, a _data
// slot supplies the rows for the slot it is named after. Windows are built anew for each row, but
// the clipboard is shared by the whole application, so tests that use it set it first.
class TestEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::SetUpLook(); }

    void keysAsQtLineEdit_data();
    void keysAsQtLineEdit();
    void mouseSelectsAsQtLineEdit_data();
    void mouseSelectsAsQtLineEdit();
    void undoAndRedo_data();
    void undoAndRedo();
    void historyStaysBounded();
    void contextMenuAsQtLineEdit_data();
    void contextMenuAsQtLineEdit();
    void inputMethod();
    void accessibleText();
    void accessibleEvents();
};

void TestEdit::keysAsQtLineEdit_data()
{
    // The rows hold no expected results; these come from the QLineEdit that gets the same keys.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");

    const QString latin = u"Alex 0011; answer (x+y)"_s;
    const QString mixed = QString::fromUtf8("שלום עולם, Alex 0011; תשובה");
    const QString thai = QString::fromUtf8("ภาษาไทย น้ำแข็ง กำลัง");
    // A thumb with a skin tone and a family joined by zero-width joiners:
    // one character each on screen, four and eight code units.
    const QString emoji = QString::fromUtf8("a👍🏽b👨‍👩‍👧c é");
    // Stands for the end of the text; the test replaces any negative start with the text's length.
    const int end = -1;
    QTest::newRow("Latin, words forward")
        << latin << 0 << u"Ctrl+Right, Ctrl+Right, Ctrl+Right, Ctrl+Right"_s;
    QTest::newRow("Latin, words back") << latin << end << u"Ctrl+Left, Ctrl+Left, Ctrl+Left, Ctrl+Left"_s;
    // Position 7 is inside "0011", between "00" and "11", so the selection starts in the middle of
    // a word.
    QTest::newRow("Latin, words selected") << latin << 7 << u"Ctrl+Shift+Right, Ctrl+Shift+Right"_s;
    QTest::newRow("Latin, word erased back") << latin << end << u"Ctrl+Backspace, Ctrl+Backspace"_s;
    QTest::newRow("Latin, word erased forward") << latin << 5 << u"Ctrl+Del, Ctrl+Del"_s;
    QTest::newRow("Latin, Right after a selection") << latin << 3 << u"Shift+Right, Shift+Right, Right"_s;
    QTest::newRow("Latin, Left after a selection") << latin << 3 << u"Shift+Right, Shift+Right, Left"_s;
    QTest::newRow("Latin, Home and End selecting") << latin << 6 << u"Shift+Home, Shift+End, End, Left"_s;
    // Everything is selected, the first letter replaces it and the second is added after it.
    QTest::newRow("Latin, typed over a selection") << latin << 0 << u"Shift+End, Z, X"_s;
    QTest::newRow("Hebrew and Latin, words back")
        << mixed << end << u"Ctrl+Left, Ctrl+Left, Ctrl+Left, Ctrl+Left"_s;
    QTest::newRow("Hebrew and Latin, words forward") << mixed << 0 << u"Ctrl+Right, Ctrl+Right, Ctrl+Right"_s;
    QTest::newRow("Hebrew and Latin, characters") << mixed << 2 << u"Right, Right, Shift+Left, Backspace"_s;
    QTest::newRow("Thai, characters forward") << thai << 7 << u"Right, Right, Right, Right"_s;
    QTest::newRow("Thai, characters back") << thai << end << u"Left, Left, Left, Shift+Left"_s;
    QTest::newRow("Thai, words back") << thai << end << u"Ctrl+Left, Ctrl+Left, Ctrl+Left"_s;
    QTest::newRow("Thai, Backspace and Delete") << thai << 11 << u"Backspace, Del, Backspace"_s;
    QTest::newRow("emoji, characters forward") << emoji << 0 << u"Right, Right, Right, Right, Right"_s;
    QTest::newRow("emoji, characters back") << emoji << end << u"Left, Left, Left, Left, Left"_s;
    // Position 1 is just before the thumb, which takes units 1 to 4. Right then passes "b", so the
    // second Del meets the family.
    QTest::newRow("emoji, Delete takes the cluster") << emoji << 1 << u"Del, Right, Del"_s;
    // Position 11 is inside the family, which starts at 6: two units for the first person, a
    // joiner at 8, two for the second person. The first Backspace stands behind that second person
    // and the next one behind the joiner.
    QTest::newRow("emoji, Backspace takes a code point") << emoji << 11 << u"Backspace, Backspace"_s;
    QTest::newRow("clipboard, copy and paste") << latin << 0 << u"Shift+Ctrl+Right, Ctrl+C, End, Ctrl+V"_s;
    QTest::newRow("clipboard, cut and paste") << latin << end << u"Shift+Ctrl+Left, Ctrl+X, Home, Ctrl+V"_s;
    // Where these keys are bound this means select all, copy, cut and paste twice, which leaves
    // the text in the edit two times over.
    QTest::newRow("clipboard, the other keys")
        << latin << 0 << u"Ctrl+A, Ctrl+Ins, Shift+Del, Shift+Ins, Shift+Ins"_s;
    // Copy and cut without a selection must leave the clipboard alone, so the paste puts in the
    // "clip" set by the test.
    QTest::newRow("clipboard, nothing selected") << latin << 4 << u"Ctrl+C, Ctrl+X, Ctrl+V"_s;
}

// Given the same text, cursor and keys, the edit ends with the text,
// cursor, selection and clipboard that Qt's line edit ends with.
void TestEdit::keysAsQtLineEdit()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, keys);
    Pair pair;
    QVERIFY(QTest::qWaitForWindowActive(&pair.form));
    // Used only to check that the row's keys can be read; the keys pressed are parsed one by one
    // below.
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    QVERIFY(!sequence.isEmpty());

    // The results are copied out at the end of each run because the second run resets the
    // clipboard that both share.
    struct State {
        QString text;
        int cursor;
        QString selected;
        QString clipboard;
    };
    const auto run = [&](auto *edit) {
        // Both runs start from the same clipboard, so the second cannot paste what the first one
        // copied.
        QGuiApplication::clipboard()->setText(u"clip"_s);
        edit->setText(text);
        edit->setFocus();
        edit->setCursorPosition(start < 0 ? static_cast<int>(text.size()) : start);
        // QKeySequence holds four keys at most; the rows are written in
        // parts that fit.
        for (const QString &part : keys.split(u", "_s)) {
            const QKeySequence key = QKeySequence::fromString(part, QKeySequence::PortableText);
            QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
            // Painting after every key keeps the scrolled view up to date, as it would be on
            // screen.
            edit->repaint();
        }
        return State{edit->text(), edit->cursorPosition(), edit->selectedText(),
                     QGuiApplication::clipboard()->text()};
    };
    const State ours = run(pair.ours);
    const State qt = run(pair.qt);
    QCOMPARE(ours.text, qt.text);
    QCOMPARE(ours.cursor, qt.cursor);
    QCOMPARE(ours.selected, qt.selected);
    QCOMPARE(ours.clipboard, qt.clipboard);
}

void TestEdit::mouseSelectsAsQtLineEdit_data()
{
    QTest::addColumn<QString>("gesture");
    // The second coordinate is used only by the drag and Shift+click rows; the others leave it 0.
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::newRow("click") << u"click"_s << 40 << 0;
    QTest::newRow("double-click on a word") << u"double"_s << 40 << 0;
    QTest::newRow("double-click on signs") << u"double"_s << 70 << 0;
    QTest::newRow("drag right") << u"drag"_s << 10 << 60;
    QTest::newRow("drag left") << u"drag"_s << 90 << 20;
    QTest::newRow("Shift+click") << u"shift"_s << 25 << 80;
}

// Text short enough to show whole is drawn as Qt's line edit draws it, so
// the same gesture at the same place selects the same.
void TestEdit::mouseSelectsAsQtLineEdit()
{
    QFETCH(QString, gesture);
    QFETCH(int, x1);
    QFETCH(int, x2);
    Pair pair;
    QVERIFY(QTest::qWaitForWindowActive(&pair.form));
    const auto run = [&](auto *edit) {
        edit->setText(u"word, Alex+0011 x"_s);
        edit->setFocus();
        edit->repaint();
        const int y = edit->height() / 2;
        if (gesture == u"click") {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x1, y));
        } else if (gesture == u"double") {
            QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(x1, y));
        } else if (gesture == u"drag") {
            QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(x1, y));
            // The drag passes through the middle, for example 10, 35, 60, so the selection has to
            // follow a moving mouse and not just a jump. In the "drag left" row it goes 90, 55,
            // 20.
            QTest::mouseMove(edit, QPoint((x1 + x2) / 2, y));
            QTest::mouseMove(edit, QPoint(x2, y));
            QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(x2, y));
        } else {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x1, y));
            // The first click sets the fixed end of the selection, and the click with Shift moves
            // the other end to x2.
            QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(x2, y));
        }
        // The cursor is returned with the selected text because it shows the direction: the same
        // letters selected leftwards leave it at the other end.
        return std::pair(edit->cursorPosition(), edit->selectedText());
    };
    const auto ours = run(pair.ours);
    const auto qt = run(pair.qt);
    // A cursor at 0 would mean the gesture had landed before the first letter, where agreement
    // says little.
    QVERIFY(ours.first > 0);
    QCOMPARE(ours, qt);
}

void TestEdit::undoAndRedo_data()
{
    // Steps, one a word: "t:TEXT" types, "=TEXT" expects the text ("=" for
    // empty); keys by name; "menu:NAME" takes the context menu's entry.
    QTest::addColumn<QString>("steps");
    QTest::newRow("a typed run goes back whole") << u"t:abc =abc Ctrl+Z = Ctrl+Y =abc"_s;
    // Left and Right bring the cursor back to where it was, and still "ab" and "cd" are undone
    // separately.
    QTest::newRow("a cursor move splits runs")
        << u"t:ab Left Right t:cd Ctrl+Z =ab Ctrl+Z = Ctrl+Shift+Z =ab"_s;
    // Left and End separate typing from erasing. The two Backspaces form one step, so a single
    // undo brings "cd" back.
    QTest::newRow("erasing runs merge")
        << u"t:abcd Left End Backspace Backspace =ab Ctrl+Z =abcd Ctrl+Shift+Z =ab"_s;
    // Replacing the selection and typing both letters is one step: the first undo goes from "xy"
    // straight to "abc", the second to the empty text.
    QTest::newRow("typing over a selection")
        << u"t:abc Ctrl+A t:xy =xy Ctrl+Z =abc Ctrl+Z = Ctrl+Y Ctrl+Y =xy"_s;
    // The test puts "clip" on the clipboard. The "c" typed after the paste goes first, then the
    // whole paste, and "ab" is left.
    QTest::newRow("a paste is a step of its own") << u"t:ab Ctrl+V t:c =abclipc Ctrl+Z =abclip Ctrl+Z =ab"_s;
    // Typing "x" after the undo discards the undone "ab", so Ctrl+Y changes nothing.
    QTest::newRow("a new step ends redo") << u"t:ab Ctrl+Z t:x =x Ctrl+Y =x"_s;
    QTest::newRow("from the context menu")
        << u"t:ab Left t:c =acb menu:edit-undo =ab menu:edit-redo =acb menu:edit-undo menu:edit-undo ="_s;
    // Steps are separated by spaces, so a space in an expected text is written as %20.
    QTest::newRow("words erased") << u"t:one Space t:two Ctrl+Backspace =one%20 Ctrl+Z =one%20two"_s;
}

void TestEdit::undoAndRedo()
{
    QFETCH(QString, steps);
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TEdit *edit = form.Edit1;
    edit->setFocus();
    QGuiApplication::clipboard()->setText(u"clip"_s);
    for (const QString &step : steps.split(u' ')) {
        // The prefixes are tried first; a step with none of them is read as the name of a key.
        if (step.startsWith(u"t:")) {
            QTest::keyClicks(edit, step.mid(2));
        } else if (step.startsWith(u'=')) {
            QCOMPARE(edit->Text(), QString(step.mid(1)).replace(u"%20"_s, u" "_s));
        } else if (step.startsWith(u"menu:")) {
            QMenu *menu = OpenMenu(edit);
            QVERIFY(menu);
            // The entry is looked up by object name, such as edit-undo, so the test does not
            // depend on the wording or the language of the menu.
            auto *action = menu->findChild<QAction *>(step.mid(5));
            QVERIFY2(action && action->isEnabled(), qPrintable(step));
            action->trigger();
            // Deleted at once, so that the next menu step finds its own menu with the entries
            // enabled afresh.
            delete menu;
        } else {
            const QKeySequence key = QKeySequence::fromString(step, QKeySequence::PortableText);
            QVERIFY2(!key.isEmpty(), qPrintable(step));
            QTest::keyClick(edit, key[0].key(), key[0].keyboardModifiers());
        }
    }
}

// Pasting a long text over itself again and again, or two long texts in
// turn, keeps what the edit holds to a small multiple of the text; the last
// paste can still be undone.
void TestEdit::historyStaysBounded()
{
    // With this length the limit checked below is 65536 + 400000 = 465536 characters, however many
    // pastes there were.
    constexpr qsizetype kLength = 200000;
    const QString first = Repeated(u"Alex 0011; answer "_s, kLength);
    const QString second = Repeated(QString::fromUtf8("Андрей, шалом שלום "), kLength);
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TEdit *edit = form.Edit1;
    edit->setFocus();
    // Selecting all before the paste makes each step remove one whole text and insert another, the
    // costliest kind of step to keep.
    const auto pasteOver = [&](const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        edit->repaint();
    };
    pasteOver(first);
    pasteOver(second);
    // Measured only after both texts have been shown once, so what is loaded on first use, such as
    // fonts for their scripts, does not count as growth.
    const qint64 settled = ResidentKib();
    // The edit holds the second text here. Even rounds paste the first and odd rounds the second,
    // so every paste changes the text and round 19 ends on the second.
    for (int round = 0; round < 20; ++round)
        pasteOver(round % 2 ? second : first);
    QApplication::processEvents();
    const qint64 grown = ResidentKib() - settled;
    QCOMPARE(edit->Text(), second);
    // Two texts, each paste's step and the clipboard's copy are all that
    // may stay: 200 000 characters are 400 KB.
    QVERIFY2(edit->HistoryCharacters() <= 65536 + 2 * kLength,
             qPrintable(QString::number(edit->HistoryCharacters())));
    // Keeping both the removed and the inserted text of all twenty rounds would take about 20 x
    // 800 KB = 16 MB, twice this limit. The check is made only where the measured figure is the
    // process's own.
    if (kResidentMemoryIsOwn)
        QVERIFY2(grown < 8 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(grown)));
    // Round 18 pasted the first text, so undoing the last paste must bring that one back.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->Text(), first);
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(edit->Text(), second);
    // Typing goes on being undone as usual.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, u"xyz"_s);
    QCOMPARE(edit->Text(), second + u"xyz"_s);
    // The three letters are one run, so one undo takes them all back and the long paste stays.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->Text(), second);
}

void TestEdit::contextMenuAsQtLineEdit_data()
{
    // In the steps "<" is Shift+Left, "*" selects all, "-" undoes, and any other character is
    // typed. "abc-" thus leaves an empty edit with something to redo.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("steps");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("typed") << QString() << u"ab"_s;
    QTest::newRow("typed, part selected") << QString() << u"abc<"_s;
    QTest::newRow("all selected") << QString() << u"abc*"_s;
    QTest::newRow("undone") << QString() << u"abc-"_s;
    QTest::newRow("Russian, empty") << u"ru"_s << QString();
    QTest::newRow("Russian, part selected") << u"ru"_s << u"abc<"_s;
}

// The context menu has Qt's entries, in Qt's words and translated as Qt
// translates them, enabled where Qt's line edit enables them.
void TestEdit::contextMenuAsQtLineEdit()
{
    QFETCH(QString, language);
    QFETCH(QString, steps);
    QTranslator translator;
    // Declared after the translator, so it runs before the translator is destroyed, also when a
    // check returns early. Removing one that was not installed does no harm.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    if (!language.isEmpty()) {
        QVERIFY(translator.load(u"qtbase_"_s + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&translator);
        // Shows that the translation is really in use; without this both menus could agree in
        // English and a Russian row would prove nothing.
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != u"&Undo"_s);
    }
    Pair pair;
    QVERIFY(QTest::qWaitForWindowActive(&pair.form));
    // Both edits see a text on the clipboard, which the state of the paste entry depends on.
    QGuiApplication::clipboard()->setText(u"clip"_s);
    const auto run = [&](auto *edit) {
        edit->setFocus();
        for (const QChar step : steps) {
            if (step == u'<')
                QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
            else if (step == u'*')
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            else if (step == u'-')
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClicks(edit, QString(step));
        }
    };
    // Each menu is taken before the other edit takes the focus, which
    // clears the selection.
    run(pair.ours);
    // OpenMenu leaves the menu to its caller; the smart pointer deletes it on every way out.
    const std::unique_ptr<QMenu> ourMenu(OpenMenu(pair.ours));
    QVERIFY(ourMenu);
    run(pair.qt);
    // The QLineEdit is asked for its menu directly, so nothing pops up. This menu, too, belongs to
    // the caller.
    const std::unique_ptr<QMenu> qtMenu(pair.qt->createStandardContextMenu());
    QCOMPARE(Entries(ourMenu.get()), Entries(qtMenu.get()));
}

// Committed text goes in at the cursor, text still being composed shows but
// is not the edit's text, and an input method sees the text around the
// cursor only.
void TestEdit::inputMethod()
{
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TEdit *edit = form.Edit1;
    edit->setFocus();
    QTest::keyClicks(edit, u"ab"_s);
    // The cursor now stands between "a" and "b", at position 1.
    QTest::keyClick(edit, Qt::Key_Left);

    QInputMethodEvent composing(QString::fromUtf8("ни"), {});
    QApplication::sendEvent(edit, &composing);
    QCOMPARE(edit->Text(), u"ab"_s);
    // This event has a commit string and no text being composed, so it ends the composition as
    // well as inserting.
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("你"));
    QApplication::sendEvent(edit, &committed);
    QCOMPARE(edit->Text(), QString::fromUtf8("a你b"));
    QCOMPARE(edit->cursorPosition(), 2);
    QInputMethodEvent replaced;
    // The start is relative to the cursor: from 2 it goes back two to 0, and one character, the
    // "a", is replaced.
    replaced.setCommitString(u"XY"_s, -2, 1);
    QApplication::sendEvent(edit, &replaced);
    QCOMPARE(edit->Text(), QString::fromUtf8("XY你b"));

    // A little over a million characters, so handing all of it to the input method would show at
    // once in the size checked below.
    const QString text = Repeated(QString::fromUtf8("Андрей, Alex "), 1 << 20);
    edit->setText(text);
    edit->setCursorPosition(500000);
    const QString around = edit->inputMethodQuery(Qt::ImSurroundingText).toString();
    // This position counts within the surrounding text, not within the whole. If it were 1024, the
    // excerpt would start at 500000 - 1024 = 498976, which is how the comparison below finds it.
    const int cursor = edit->inputMethodQuery(Qt::ImCursorPosition).toInt();
    QVERIFY2(around.size() <= 2050, qPrintable(QString::number(around.size())));
    // There must be text on both sides of the cursor in the excerpt.
    QVERIFY(cursor > 0 && cursor < around.size());
    QCOMPARE(around, text.mid(500000 - cursor, around.size()));
    // Asked without a repaint in the test after the cursor was moved, so the rectangle must
    // already follow the new position.
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(edit->rect().contains(caret.center()), qPrintable(u"%1,%2"_s.arg(caret.x()).arg(caret.y())));
}

// A screen reader finds an editable text named by its label, and reads and
// sets its text, cursor and selection.
void TestEdit::accessibleText()
{
    TSampleForm form;
    auto *label = new QLabel(u"Ответ B1"_s, &form);
    // The label's buddy is where the accessible name checked below comes from.
    label->setBuddy(form.Edit1);
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TEdit *edit = form.Edit1;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), u"Ответ B1"_s);
    QVERIFY(iface->state().editable);
    QVERIFY(iface->textInterface());
    QVERIFY(iface->editableTextInterface());

    QAccessibleTextInterface *text = iface->textInterface();
    edit->setFocus();
    iface->editableTextInterface()->insertText(0, u"alpha"_s);
    QCOMPARE(edit->Text(), u"alpha"_s);
    QCOMPARE(iface->text(QAccessible::Value), u"alpha"_s);
    QCOMPARE(text->characterCount(), 5);
    // The end offset is exclusive: characters 1 and 2 of "alpha".
    QCOMPARE(text->text(1, 3), u"lp"_s);
    text->setSelection(0, 1, 4);
    QCOMPARE(edit->selectedText(), u"lph"_s);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 4));
    // Setting a selection from 1 to 4 leaves the cursor at its end.
    QCOMPARE(text->cursorPosition(), 4);
    iface->editableTextInterface()->replaceText(0, 5, u"beta"_s);
    QCOMPARE(edit->Text(), u"beta"_s);
    // Painted so that the character rectangles asked for next belong to "beta" and not to the text
    // before it.
    edit->repaint();
    QVERIFY(!text->characterRect(1).isEmpty());
    // A round trip: the middle of a character's rectangle must lead back to the same character.
    QCOMPARE(text->offsetAtPoint(text->characterRect(2).center()), 2);
    iface->editableTextInterface()->deleteText(0, 2);
    QCOMPARE(edit->Text(), u"ta"_s);
}

// Each change, cursor move and selection is told to the screen reader,
// which echoes typed letters from it. Qt sends these only while an
// accessibility bridge is active: the test runs on the AT-SPI bus too
// (tst_toolkit_edit_atspi).
void TestEdit::accessibleEvents()
{
    if (!QAccessible::isActive()) {
        // The variable asks Qt to keep accessibility on, so a run that sets it counts on a bridge.
        // Its absence is then a failure and not a reason to skip.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QFAIL("no accessibility bridge on the bus");
        QSKIP("no accessibility bridge: runs as tst_toolkit_edit_atspi");
    }
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TEdit *edit = form.Edit1;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QStringList events;
    // The pointer refers to a local list, so the guard below clears it before that list goes out
    // of scope. The form outlives both, and its last events are not recorded.
    g_events = &events;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordEvent);
    const auto restore = qScopeGuard([&] {
        QAccessible::installUpdateHandler(previous);
        g_events = nullptr;
    });
    edit->setFocus();
    QTest::keyClicks(edit, u"ab"_s);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    // Each letter gives an insertion and a cursor move. Shift+Left moves the cursor to 1 and
    // selects 1 to 2. Backspace removes "b" and empties the selection, with no cursor event
    // because the cursor stays at 1.
    QCOMPARE(events,
             (QStringList{u"insert 0 a"_s, u"cursor 1"_s, u"insert 1 b"_s, u"cursor 2"_s, u"cursor 1"_s,
                          u"selection 1 2"_s, u"remove 1 b"_s, u"selection 1 1"_s, u"cursor 0"_s}));

    events.clear();
    iface->editableTextInterface()->insertText(1, u"lpha"_s);
    QCOMPARE(edit->Text(), u"alpha"_s);
    // The cursor is at 0 after Home, so it first moves to 1, where the text goes in, and ends at 1
    // + 4 = 5.
    QCOMPARE(events, (QStringList{u"cursor 1"_s, u"insert 1 lpha"_s, u"cursor 5"_s}));
    events.clear();
    edit->setText(u"beta"_s);
    // Replacing the whole text is told as one update, not as a removal and an insertion, followed
    // by the cursor at the end of "beta".
    QCOMPARE(events, (QStringList{u"update alpha beta"_s, u"cursor 4"_s}));
}

QTEST_MAIN(TestEdit)
#include "tst_edit.moc"
