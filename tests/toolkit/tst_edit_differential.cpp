// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// TEdit and Qt's line edit driven side by side by seeded random sequences of
// typing in several scripts, keys, input-method events, mouse gestures,
// clipboard texts, accessible edits and set texts, and compared after every
// event: text, cursor, selection, undo and redo, clipboards, what a screen
// reader reads and is told, what an input method is shown and told. The
// departures we mean are listed in Allowed below, each with its reason.
// SCHOOLTESTS_EDIT_SEQUENCES sets how many sequences run (and
// SCHOOLTESTS_EDIT_SEED the first seed) for a longer run.
#include "application.h"
#include "sample_layout.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// ----------------------------------------------------------------- events

enum class Kind {
    Type,        // text typed by a key
    Key,         // a key with modifiers
    Commit,      // an input method commits text, perhaps replacing some
    Preedit,     // an input method shows text not yet committed
    Click,       // left click at x, perhaps with Shift
    DoubleClick, // at x
    Drag,        // press at x, move to y, release
    DoubleDrag,  // double click at x, then drag to y
    MiddleClick, // at x
    Clipboard,   // the clipboard gets text
    Primary,     // the primary selection gets text
    AccInsert,   // accessible insertText(a, text)
    AccDelete,   // accessible deleteText(a, b)
    AccReplace,  // accessible replaceText(a, b, text)
    AccSelect,   // accessible setSelection(0, a, b)
    AccCursor,   // accessible setCursorPosition(a)
    SetText,     // the program sets a text
};

struct Event {
    Kind kind = Kind::Type;
    QString text;
    int a = 0;
    int b = 0;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

QString Escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += u"\\u%1"_s.arg(static_cast<uint>(c.unicode()), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return u'"' + out + u'"';
}

QString Describe(const Event &event)
{
    switch (event.kind) {
    case Kind::Type:
        return u"type %1"_s.arg(Escaped(event.text));
    case Kind::Key:
        return u"key %1"_s.arg(QKeySequence(QKeyCombination(event.modifiers, event.key)).toString());
    case Kind::Commit:
        return u"commit %1 replacing (%2, %3)"_s.arg(Escaped(event.text)).arg(event.a).arg(event.b);
    case Kind::Preedit:
        return u"preedit %1"_s.arg(Escaped(event.text));
    case Kind::Click:
        return u"click x=%1%2"_s.arg(event.a).arg(event.modifiers ? u" with Shift"_s : QString());
    case Kind::DoubleClick:
        return u"double click x=%1"_s.arg(event.a);
    case Kind::Drag:
        return u"drag x=%1 to x=%2"_s.arg(event.a).arg(event.b);
    case Kind::DoubleDrag:
        return u"double click x=%1 and drag to x=%2"_s.arg(event.a).arg(event.b);
    case Kind::MiddleClick:
        return u"middle click x=%1"_s.arg(event.a);
    case Kind::Clipboard:
        return u"clipboard %1"_s.arg(Escaped(event.text));
    case Kind::Primary:
        return u"primary selection %1"_s.arg(Escaped(event.text));
    case Kind::AccInsert:
        return u"accessible insert %1 at %2"_s.arg(Escaped(event.text)).arg(event.a);
    case Kind::AccDelete:
        return u"accessible delete %1..%2"_s.arg(event.a).arg(event.b);
    case Kind::AccReplace:
        return u"accessible replace %1..%2 by %3"_s.arg(event.a).arg(event.b).arg(Escaped(event.text));
    case Kind::AccSelect:
        return u"accessible select %1..%2"_s.arg(event.a).arg(event.b);
    case Kind::AccCursor:
        return u"accessible cursor %1"_s.arg(event.a);
    case Kind::SetText:
        return u"set text %1"_s.arg(Escaped(event.text));
    }
    return {};
}

// Pieces of text typed or pasted: Cyrillic, Latin, combining marks, pairs
// outside the first plane, Thai, Hebrew, Arabic, signs and spaces.
const QStringList &Pieces()
{
    static const QStringList pieces = {
        u"а"_s, u"Ж"_s,       u"ё"_s,      u"Москва"_s, u"x"_s,        u"Q"_s,          u"my_var"_s, u"0"_s,
        u"7"_s, u"e\u0301"_s, u"\u0301"_s, u"😀"_s,      u"👍🏽"_s, u"\U0001D400"_s, u"ก"_s,      u"น้ำ"_s,
        u"ש"_s, u"שלום"_s,    u"س"_s,      u"سلام"_s,   u" "_s,        u"  "_s,         u"—"_s,      u"…"_s,
        u"€"_s, u"±"_s,       u"№"_s,      u"."_s,      u","_s,        u"-"_s,          u"("_s,      u"_"_s,
        u"!"_s, u"? "_s,      u"=+"_s,     u"'"_s,
    };
    return pieces;
}

const std::vector<Qt::Key> &EditKeys()
{
    static const std::vector<Qt::Key> keys = {
        Qt::Key_Left,   Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Delete,
        Qt::Key_Insert, Qt::Key_A,     Qt::Key_C,    Qt::Key_V,   Qt::Key_X,         Qt::Key_Z,
        Qt::Key_Y,      Qt::Key_U,     Qt::Key_K,    Qt::Key_E,   Qt::Key_Up,        Qt::Key_Down,
    };
    return keys;
}

class Generator {
public:
    explicit Generator(quint32 seed) : m_random(seed) {}

    QString Text(int pieces)
    {
        QString text;
        for (int i = 0; i < pieces; ++i)
            text += Pieces().at(Bounded(Pieces().size()));
        return text;
    }

    std::vector<Event> Sequence(int length, int width)
    {
        std::vector<Event> events;
        events.push_back({Kind::SetText, Text(Bounded(6)), 0, 0, {}, {}});
        for (int i = 0; i < length; ++i)
            events.push_back(Next(width));
        return events;
    }

private:
    int Bounded(qsizetype n) { return static_cast<int>(m_random.bounded(static_cast<quint32>(n))); }

    Event Next(int width)
    {
        Event event;
        const int roll = Bounded(100);
        const auto modifiers = [&] {
            Qt::KeyboardModifiers m;
            if (Bounded(2))
                m |= Qt::ShiftModifier;
            if (Bounded(2))
                m |= Qt::ControlModifier;
            return m;
        };
        if (roll < 22) {
            event.kind = Kind::Type;
            event.text = Text(1);
        } else if (roll < 55) {
            event.kind = Kind::Key;
            event.key = EditKeys().at(Bounded(EditKeys().size()));
            event.modifiers = modifiers();
        } else if (roll < 60) {
            event.kind = Kind::Commit;
            event.text = Bounded(3) ? Text(1) : QString();
            if (Bounded(2)) {
                event.a = Bounded(5) - 3;
                event.b = Bounded(4);
            }
        } else if (roll < 63) {
            event.kind = Kind::Preedit;
            event.text = Bounded(3) ? Text(1) : QString();
        } else if (roll < 68) {
            event.kind = Kind::Click;
            event.a = Bounded(width);
            event.modifiers = Bounded(3) ? Qt::NoModifier : Qt::ShiftModifier;
        } else if (roll < 71) {
            event.kind = Kind::DoubleClick;
            event.a = Bounded(width);
        } else if (roll < 74) {
            event.kind = Kind::Drag;
            event.a = Bounded(width);
            event.b = Bounded(width);
        } else if (roll < 76) {
            event.kind = Kind::DoubleDrag;
            event.a = Bounded(width);
            event.b = Bounded(width);
        } else if (roll < 78) {
            event.kind = Kind::MiddleClick;
            event.a = Bounded(width);
        } else if (roll < 81) {
            event.kind = Kind::Clipboard;
            event.text = Text(1 + Bounded(3));
        } else if (roll < 83) {
            event.kind = Kind::Primary;
            event.text = Text(1 + Bounded(2));
        } else if (roll < 95) {
            event.kind = static_cast<Kind>(static_cast<int>(Kind::AccInsert) + Bounded(5));
            // Offsets a little past either end too: both must refuse them alike.
            event.a = Bounded(30) - 1;
            event.b = Bounded(30) - 1;
            event.text = Text(1);
        } else {
            event.kind = Kind::SetText;
            event.text = Text(Bounded(5));
        }
        return event;
    }

    QRandomGenerator m_random;
};

// --------------------------------------------------- what a reader is told

// What a screen reader last heard of each edit's caret.
struct Told {
    int caret = -1;
};
std::map<const QObject *, Told> *g_told = nullptr;

void Listen(QAccessibleEvent *event)
{
    if (!g_told)
        return;
    const auto found = g_told->find(event->object());
    if (found == g_told->end())
        return;
    // The bridge sends a caret move for a selection change too.
    if (event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged)
        found->second.caret = static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition();
}

// ------------------------------------------------------ boundary answers

// Qt 6.4's own textAtOffset, step by step with a bound on its steps: where
// it would never end this answers nothing, and Qt's is not asked there.
std::optional<std::pair<int, int>> Qt64Item(const QString &text, int offset,
                                            QAccessible::TextBoundaryType type)
{
    if (text.isEmpty() || offset < 0 || offset > text.size())
        return std::pair(-1, -1);
    QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
    switch (type) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    default:
        return std::pair(0, static_cast<int>(text.size()));
    }
    QTextBoundaryFinder finder(finderType, text);
    finder.setPosition(offset);
    const auto item = [&] {
        return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    };
    int steps = 0;
    const int bound = 4 * static_cast<int>(text.size()) + 8;
    do {
        if (item())
            break;
    } while (finder.toPreviousBoundary() > 0 && ++steps < bound);
    const int start = static_cast<int>(finder.position());
    while (finder.toNextBoundary() < text.size()) {
        if (++steps > bound)
            return std::nullopt;
        if (item())
            break;
    }
    return std::pair(start, static_cast<int>(finder.position()));
}

// A word as a screen reader takes it (AT-SPI's word-start unit): from where
// one word starts to where the next starts, its spaces and signs with it;
// at the end of the text, the last word.
std::pair<int, int> ReaderWord(const QString &text, int offset)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = 0;
    int end = static_cast<int>(text.size());
    for (qsizetype at = finder.toNextBoundary(); at >= 0 && at < text.size(); at = finder.toNextBoundary()) {
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            continue;
        if (at <= offset) {
            start = static_cast<int>(at);
        } else {
            end = static_cast<int>(at);
            break;
        }
    }
    return {start, end};
}

// What the edit must answer where Qt's line edit answers nothing because
// Qt 6.4 never ends: a character at the end is empty there, a sentence is
// the last one, a word as ReaderWord has it.
std::pair<int, int> Expected(const QString &text, int offset, QAccessible::TextBoundaryType type,
                             std::optional<std::pair<int, int>> qt)
{
    if (text.isEmpty() || offset < 0 || offset > text.size())
        return {-1, -1};
    if (type == QAccessible::WordBoundary)
        return ReaderWord(text, offset);
    if (qt)
        return *qt;
    const int size = static_cast<int>(text.size());
    if (type != QAccessible::CharBoundary && type != QAccessible::SentenceBoundary)
        return {0, size};
    if (type == QAccessible::SentenceBoundary && offset < size) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
        finder.setPosition(offset);
        const int end = static_cast<int>(finder.toNextBoundary());
        return {0, end < 0 ? size : end};
    }
    if (type == QAccessible::CharBoundary)
        return {size, size};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.toEnd();
    const int start = offset == size ? static_cast<int>(finder.toPreviousBoundary()) : 0;
    return {std::max(start, 0), size};
}

// ------------------------------------------------------------ departures

// A span widened to whole surrogate pairs at both ends.
std::pair<int, int> WholePairs(const QString &text, std::pair<int, int> span)
{
    const auto low = [&](int at) {
        return at > 0 && at < text.size() && text.at(at).isLowSurrogate() &&
               text.at(at - 1).isHighSurrogate();
    };
    return {low(span.first) ? span.first - 1 : span.first, low(span.second) ? span.second + 1 : span.second};
}

// Departures meant, each with its reason. The comparison allows these and
// nothing else.
namespace Allowed {
// Word items for a screen reader run from one word's start to the next
// (AT-SPI's word-start unit, which Orca takes for granted when it says the
// word a Ctrl+Right passed); Qt's line edit answers the word and the space
// after it as two items. Checked against ReaderWord instead.
constexpr bool kReaderWords = true;
// Where Qt 6.4's answer never comes (words and sentences at the end of the
// text, a word at 0 before a leading space, a character at the end), the
// edit answers as Expected says; Qt's is not asked.
constexpr bool kQtLoops = true;
// Undo and redo: the edit merges a typed or erased run into one step and
// keeps a bounded history; Qt's line edit undoes typed runs up to a cursor
// move too but keeps every step and, after an input method's replacement
// or an accessible edit, steps differently (an input method's replacement
// it undoes as a removed selection, selected again). What is undone, and
// what is selected after it, may differ;
// both edits then go on from the edit's text (see Resync).
constexpr bool kUndoSteps = true;
// The input method is told of the cursor whenever the text or the cursor
// moved, as by Qt's line edit; where nothing moved (an empty accessible
// delete, a selection set to what it was) Qt's sometimes tells it again.
// A candidate window that stays put needs no news.
constexpr bool kToldWhenStill = true;
// A screen reader's insert, delete or replace leaves the caret after the
// change and can be undone, as typing there would; Qt's line edit sets the
// whole text again, which puts the caret at the end and forgets the
// history. The text must agree; the caret may not.
constexpr bool kAccessibleEditCursor = true;
// An input method's replacement that reaches past the end of the text
// (Qt's line edit takes the range from the cursor after removing the
// selection, and checks it against nothing): Qt's line edit is left holding
// the range as a selection, past the end or, once the commit's text is in,
// over part of it, which the next key then erases; and a commit that starts
// past the end is put there after padding spaces. The edit too removes
// nothing for such a range, but keeps no selection and pads nothing. The text must agree
// unless Qt padded it; both then go on from the edit's state (see Resync).
constexpr bool kNothingPastTheEnd = true;
// A key that steps by characters or words while an input method composes:
// Qt's line edit steps over its line with the composed text in it, then
// drops that text and moves, selects or deletes by the step it found, which
// can leave its cursor past the end of its own text or delete a different
// stretch. The edit steps over its text alone; both go on from the edit's
// state.
constexpr bool kKeysWhileComposing = true;
// A click off the text being composed: Qt's line edit finds the position
// under the pointer in its line with the composed text in it, then drops
// that text, and so lands as many characters further on as were composed
// when the click is right of it; a drag selects between such positions.
// The edit lands under the pointer. The text must agree; both then go on
// from the edit's state.
constexpr bool kClickBesideComposition = true;
// Qt 6.4's boundary finder breaks after the first half of a pair outside
// the first plane that is followed by Thai, and Qt's line edit hands a
// screen reader half a character there; the edit never splits a pair (its
// keys do not either, see the fixed cases). Checked against Qt's answer
// widened to whole pairs; where Qt's keys leave its cursor between the
// halves of a pair, both go on from the edit's state.
constexpr bool kWholePairs = true;
} // namespace Allowed

QString Reason(const QString &what, const QVariant &ours, const QVariant &qt)
{
    return u"%1: ours %2, Qt's %3"_s.arg(what, ours.toString(), qt.toString());
}

QString Pair(int a, int b)
{
    return u"%1,%2"_s.arg(a).arg(b);
}

// -------------------------------------------------------------- the pair

// Qt's line edit answers each activation of its window with a call it posts
// to itself, which drops its selection if by then it lacks the focus. The
// window manager, loaded, may hand the activation from one window of the
// pair to the other and back within one batch of events (seen as the
// request for one window answered by one, the other, the one), and that
// call then finds the other window active. The harness gives an edit the
// focus with each activation of its window, so the call never drops a
// selection but in such a hand-over: Qt's line edit is kept from the
// activations, which are not what the pair is compared on.
class NoActivation final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::WindowActivate || QObject::eventFilter(watched, event);
    }
};

class Harness {
    NoActivation m_noActivation;
    TSampleForm m_ourForm;
    TSampleForm m_qtForm;

public:
    Harness()
    {
        qt = new QLineEdit(&m_qtForm);
        qt->installEventFilter(&m_noActivation);
        qt->setGeometry(m_qtForm.Edit1->geometry());
        m_qtForm.Edit1->hide();
        qt->setFont(ours->font());
        m_ourForm.setWindowTitle(u"TEdit"_s);
        m_qtForm.setWindowTitle(u"QLineEdit"_s);
        m_ourForm.Show();
        m_qtForm.Show();
        m_told[ours] = {};
        m_told[qt] = {};
    }

    TEdit *const ours = m_ourForm.Edit1;
    QLineEdit *qt = nullptr;

    // Runs events from a fresh start; answers the first difference.
    QString Run(const std::vector<Event> &events, int *ran)
    {
        Reset();
        for (const Event &event : events) {
            ++*ran;
            const QString difference = Step(event);
            if (!difference.isEmpty())
                return difference;
        }
        return {};
    }

    std::map<const QObject *, Told> m_told;

private:
    void Reset()
    {
        for (QWidget *edit : {static_cast<QWidget *>(ours), static_cast<QWidget *>(qt)}) {
            Focus(edit);
            // A triple click is a press near the last double click while
            // its timer runs: one far off the edit puts any such press out
            // of reach, whatever the sequence before left running.
            Mouse(edit, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, -10000);
            Mouse(edit, QEvent::MouseButtonRelease, Qt::LeftButton, {}, -10000);
            if (auto *line = qobject_cast<QLineEdit *>(edit)) {
                line->setText({});
                QInputMethodEvent cancel;
                QApplication::sendEvent(line, &cancel);
            } else {
                ours->setText({});
                QInputMethodEvent cancel;
                QApplication::sendEvent(ours, &cancel);
            }
            // A paint of the empty text brings the view back to the start.
            edit->repaint();
        }
        QGuiApplication::clipboard()->setText(u"clip"_s);
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(u"primary"_s, QClipboard::Selection);
        m_told[ours].caret = m_told[qt].caret = 0;
        m_lastText.clear();
        m_lastCursor = 0;
        m_composing = false;
    }

    // Each edit has its own window: the other's window going inactive
    // leaves the selection alone, as a focus change inside one would not.
    static void Focus(QWidget *edit)
    {
        QWidget *window = edit->window();
        if (QGuiApplication::focusWindow() != window->windowHandle()) {
            window->activateWindow();
            // The window system's answer, which the input method goes by.
            const bool active = QTest::qWaitFor(
                [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
            Q_ASSERT(active);
            Q_UNUSED(active);
        }
        edit->setFocus(Qt::OtherFocusReason);
    }

    static void Mouse(QWidget *edit, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                      int x, Qt::KeyboardModifiers modifiers = {})
    {
        const QPointF local(x, edit->height() / 2);
        QMouseEvent event(type, local, edit->mapToGlobal(local), button, buttons, modifiers);
        QApplication::sendEvent(edit, &event);
    }

    static void Apply(QWidget *edit, const Event &event)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
        QAccessibleTextInterface *text = iface->textInterface();
        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        const auto clamp = [&](int offset) { return std::clamp(offset, 0, text->characterCount()); };
        switch (event.kind) {
        case Kind::Type: {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, event.text);
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, event.text);
            QApplication::sendEvent(edit, &release);
            break;
        }
        case Kind::Key:
            QTest::keyClick(edit, event.key, event.modifiers);
            break;
        case Kind::Commit: {
            QInputMethodEvent im;
            im.setCommitString(event.text, event.a, event.b);
            QApplication::sendEvent(edit, &im);
            break;
        }
        case Kind::Preedit: {
            QInputMethodEvent im(event.text, {});
            QApplication::sendEvent(edit, &im);
            break;
        }
        case Kind::Click:
            Mouse(edit, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, event.a, event.modifiers);
            Mouse(edit, QEvent::MouseButtonRelease, Qt::LeftButton, {}, event.a, event.modifiers);
            break;
        case Kind::DoubleClick:
        case Kind::DoubleDrag:
            Mouse(edit, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, event.a);
            Mouse(edit, QEvent::MouseButtonRelease, Qt::LeftButton, {}, event.a);
            Mouse(edit, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, event.a);
            Mouse(edit, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, event.a);
            if (event.kind == Kind::DoubleDrag) {
                Mouse(edit, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (event.a + event.b) / 2);
                Mouse(edit, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, event.b);
            }
            Mouse(edit, QEvent::MouseButtonRelease, Qt::LeftButton, {},
                  event.kind == Kind::DoubleDrag ? event.b : event.a);
            break;
        case Kind::Drag:
            Mouse(edit, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, event.a);
            Mouse(edit, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (event.a + event.b) / 2);
            Mouse(edit, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, event.b);
            Mouse(edit, QEvent::MouseButtonRelease, Qt::LeftButton, {}, event.b);
            break;
        case Kind::MiddleClick:
            Mouse(edit, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, event.a);
            Mouse(edit, QEvent::MouseButtonRelease, Qt::MiddleButton, {}, event.a);
            break;
        case Kind::Clipboard:
        case Kind::Primary:
            break; // set once for both, in Step
        case Kind::AccInsert:
            editable->insertText(clamp(event.a), event.text);
            break;
        case Kind::AccDelete:
            editable->deleteText(clamp(std::min(event.a, event.b)), clamp(std::max(event.a, event.b)));
            break;
        case Kind::AccReplace:
            editable->replaceText(clamp(std::min(event.a, event.b)), clamp(std::max(event.a, event.b)),
                                  event.text);
            break;
        case Kind::AccSelect:
            text->setSelection(0, clamp(event.a), clamp(event.b));
            break;
        case Kind::AccCursor:
            text->setCursorPosition(clamp(event.a));
            break;
        case Kind::SetText:
            if (auto *line = qobject_cast<QLineEdit *>(edit))
                line->setText(event.text);
            else
                static_cast<TEdit *>(edit)->setText(event.text);
            break;
        }
    }

    struct State {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        QString selected;
        bool undo = false;
        bool redo = false;
        qsizetype rectangleChanges = 0;
        int toldCaret = -1;
        QString clipboard;
        QString primary;
    };

    template <typename Edit> State Take(Edit *edit, QSignalSpy &spy) const
    {
        State state{edit->text(),
                    edit->cursorPosition(),
                    edit->selectionStart(),
                    edit->selectedText(),
                    edit->isUndoAvailable(),
                    edit->isRedoAvailable(),
                    spy.size(),
                    m_told.at(edit).caret,
                    QGuiApplication::clipboard()->text(),
                    QString()};
        if (QGuiApplication::clipboard()->supportsSelection())
            state.primary = QGuiApplication::clipboard()->text(QClipboard::Selection);
        return state;
    }

    QString Step(const Event &event)
    {
        if (event.kind == Kind::Clipboard)
            QGuiApplication::clipboard()->setText(event.text);
        if (event.kind == Kind::Primary && QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(event.text, QClipboard::Selection);
        // Each edit starts from the same clipboards.
        const QString clipboard = QGuiApplication::clipboard()->text();
        const QString primary = QGuiApplication::clipboard()->supportsSelection()
                                    ? QGuiApplication::clipboard()->text(QClipboard::Selection)
                                    : QString();
        const auto restoreClipboards = [&] {
            QGuiApplication::clipboard()->setText(clipboard);
            if (QGuiApplication::clipboard()->supportsSelection())
                QGuiApplication::clipboard()->setText(primary, QClipboard::Selection);
        };
        // An input method takes the keys typed while it composes, and
        // commits or drops what it composed before a program sets a text:
        // neither edit meets a typed key or a new text under a composition.
        // (Offscreen, Qt's line edit would keep the composition where it
        // began and type in front of it.)
        if (m_composing && (event.kind == Kind::Type || event.kind == Kind::SetText)) {
            for (QWidget *edit : {static_cast<QWidget *>(ours), static_cast<QWidget *>(qt)}) {
                Focus(edit);
                QInputMethodEvent cancel;
                QApplication::sendEvent(edit, &cancel);
            }
        }
        const bool mouse = event.kind == Kind::Click || event.kind == Kind::DoubleClick ||
                           event.kind == Kind::Drag || event.kind == Kind::DoubleDrag ||
                           event.kind == Kind::MiddleClick;
        const bool clickWhileComposing = mouse && m_composing;
        const bool keyWhileComposing = event.kind == Kind::Key && m_composing;
        if (event.kind == Kind::Preedit || event.kind == Kind::Commit || event.kind == Kind::Type ||
            event.kind == Kind::SetText)
            m_composing = event.kind == Kind::Preedit && !event.text.isEmpty();
        // Qt's line edit first removes the selection, then takes the range
        // from the cursor: a range reaching past the end stays selected, and
        // a text committed past the end is put there after spaces.
        bool qtPastTheEnd = false;
        bool qtInsertsPastTheEnd = false;
        if (event.kind == Kind::Commit && (!event.text.isEmpty() || event.b > 0)) {
            const qsizetype length = ours->text().size() - ours->selectedText().size();
            const int cursor = ours->hasSelectedText() ? ours->selectionStart() : ours->cursorPosition();
            const int start = std::max(0, cursor + event.a);
            qtInsertsPastTheEnd = !event.text.isEmpty() && start > length;
            qtPastTheEnd = qtInsertsPastTheEnd || (event.b > 0 && start + event.b > length);
        }
        Focus(ours);
        QSignalSpy ourSpy(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
        Apply(ours, event);
        ours->repaint();
        const State a = Take(ours, ourSpy);
        restoreClipboards();
        Focus(qt);
        QSignalSpy qtSpy(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
        Apply(qt, event);
        qt->repaint();
        const State b = Take(qt, qtSpy);

        const bool undoing = event.kind == Kind::Key && (event.modifiers & Qt::ControlModifier) &&
                             (event.key == Qt::Key_Z || event.key == Qt::Key_Y);
        const bool accessibleEdit =
            event.kind == Kind::AccInsert || event.kind == Kind::AccDelete || event.kind == Kind::AccReplace;
        if (accessibleEdit && Allowed::kAccessibleEditCursor && a.text == b.text && a.cursor != b.cursor) {
            Resync();
            return {};
        }
        if (undoing && Allowed::kUndoSteps &&
            (a.text != b.text || a.cursor != b.cursor || a.selectionStart != b.selectionStart ||
             a.selected != b.selected)) {
            Resync();
            return {};
        }
        if (Allowed::kNothingPastTheEnd && qtPastTheEnd &&
            (qtInsertsPastTheEnd || (a.text == b.text && a.cursor == b.cursor))) {
            Resync();
            return {};
        }
        if (Allowed::kClickBesideComposition && clickWhileComposing && a.text == b.text &&
            (a.cursor != b.cursor || a.selected != b.selected || a.selectionStart != b.selectionStart)) {
            Resync();
            return {};
        }
        if (Allowed::kWholePairs && a.text == b.text && b.cursor != a.cursor &&
            WholePairs(b.text, {b.cursor, b.cursor}).first != b.cursor) {
            Resync();
            return {};
        }
        if (Allowed::kKeysWhileComposing && keyWhileComposing &&
            (a.text != b.text || a.cursor != b.cursor || a.selected != b.selected)) {
            Resync();
            return {};
        }
        if (a.text != b.text)
            return Reason(u"text"_s, Escaped(a.text), Escaped(b.text));
        if (a.cursor != b.cursor)
            return Reason(u"cursor"_s, a.cursor, b.cursor);
        if (a.selectionStart != b.selectionStart || a.selected != b.selected)
            return Reason(u"selection"_s, Pair(a.selectionStart, static_cast<int>(a.selected.size())),
                          Pair(b.selectionStart, static_cast<int>(b.selected.size())));
        if (!Allowed::kUndoSteps && (a.undo != b.undo || a.redo != b.redo))
            return Reason(u"undo, redo"_s, Pair(a.undo, a.redo), Pair(b.undo, b.redo));
        if (a.clipboard != b.clipboard)
            return Reason(u"clipboard"_s, Escaped(a.clipboard), Escaped(b.clipboard));
        if (a.primary != b.primary)
            return Reason(u"primary selection"_s, Escaped(a.primary), Escaped(b.primary));
        const bool moved = a.text != m_lastText || a.cursor != m_lastCursor;
        m_lastText = a.text;
        m_lastCursor = a.cursor;
        if ((moved || !Allowed::kToldWhenStill) && (a.rectangleChanges > 0) != (b.rectangleChanges > 0))
            return Reason(u"cursor rectangle changes told to the input method"_s, a.rectangleChanges,
                          b.rectangleChanges);
        if (QAccessible::isActive() && a.toldCaret != b.toldCaret)
            return Reason(u"caret told to a screen reader"_s, a.toldCaret, b.toldCaret);
        if (QString difference = CompareInputMethod(); !difference.isEmpty()) {
            // Qt's drag over composed text selects in its line with that
            // text in it: the anchor it tells the input method is there.
            if (Allowed::kClickBesideComposition && clickWhileComposing) {
                Resync();
                return {};
            }
            return difference;
        }
        if (QString difference = CompareAccessible(); !difference.isEmpty())
            return difference;
        // Both go on from the same undo state.
        if (a.undo != b.undo || a.redo != b.redo)
            Resync();
        return {};
    }

    // Both edits take the edit's text and cursor with a fresh history.
    void Resync()
    {
        const QString text = ours->text();
        const int cursor = ours->cursorPosition();
        // The views too: each edit keeps its view across a set text, and
        // the steps that led here may have scrolled them apart. From an
        // empty text (the view at the start), to the text with the cursor
        // at its end, to the cursor: each edit scrolls as it paints.
        const auto set = [&](auto *edit) {
            Focus(edit);
            // Qt's line edit keeps a text being composed across a set text
            // where no input method is there to drop it.
            QInputMethodEvent cancel;
            QApplication::sendEvent(edit, &cancel);
            edit->setText({});
            edit->repaint();
            edit->setText(text);
            edit->repaint();
            edit->setCursorPosition(cursor);
            edit->repaint();
        };
        set(ours);
        set(qt);
        m_lastText = text;
        m_lastCursor = cursor;
        m_told[ours].caret = m_told[qt].caret = cursor;
    }

    QString CompareInputMethod()
    {
        // The text is short: all of it is shown to an input method.
        for (const Qt::InputMethodQuery query :
             {Qt::ImCursorPosition, Qt::ImAnchorPosition, Qt::ImSurroundingText, Qt::ImCurrentSelection}) {
            const QVariant a = ours->inputMethodQuery(query);
            const QVariant b = qt->inputMethodQuery(query);
            if (a != b)
                return Reason(u"input method query %1"_s.arg(static_cast<int>(query)), a, b);
        }
        return {};
    }

    QString CompareAccessible()
    {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(ours);
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(qt);
        QAccessibleTextInterface *ta = a->textInterface();
        QAccessibleTextInterface *tb = b->textInterface();
        if (a->text(QAccessible::Value) != b->text(QAccessible::Value))
            return Reason(u"accessible value"_s, a->text(QAccessible::Value), b->text(QAccessible::Value));
        if (ta->cursorPosition() != tb->cursorPosition())
            return Reason(u"accessible caret"_s, ta->cursorPosition(), tb->cursorPosition());
        if (ta->characterCount() != tb->characterCount())
            return Reason(u"accessible count"_s, ta->characterCount(), tb->characterCount());
        if (ta->selectionCount() != tb->selectionCount())
            return Reason(u"accessible selection count"_s, ta->selectionCount(), tb->selectionCount());
        int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
        ta->selection(0, &s1, &e1);
        tb->selection(0, &s2, &e2);
        if (s1 != s2 || e1 != e2)
            return Reason(u"accessible selection"_s, Pair(s1, e1), Pair(s2, e2));
        // The answers hang on the text alone: each text is asked once.
        const QString text = ours->text();
        if (m_asked.contains(text))
            return {};
        for (const auto type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
            for (int offset = 0; offset <= text.size(); ++offset) {
                const std::optional<std::pair<int, int>> simulated = Qt64Item(text, offset, type);
                std::optional<std::pair<int, int>> qt;
                // Qt 6.4 is asked only where it is known to answer: never
                // for a word, nor at either end for a sentence, nor at the
                // end for a character.
                const bool safe = type != QAccessible::WordBoundary &&
                                  (offset < text.size() || type == QAccessible::LineBoundary ||
                                   type == QAccessible::ParagraphBoundary) &&
                                  (offset > 0 || type != QAccessible::SentenceBoundary);
                if (simulated && safe) {
                    int start = 0, end = 0;
                    const QString answer = tb->textAtOffset(offset, type, &start, &end);
                    qt = std::pair(start, end);
                    // The simulation stands for Qt where Qt cannot be asked:
                    // it must agree where Qt can.
                    if (*qt != *simulated)
                        return u"the test's model of Qt 6.4 at %1 type %2: %3, Qt's %4"_s.arg(offset)
                            .arg(type)
                            .arg(Pair(simulated->first, simulated->second), Pair(start, end));
                }
                if (!Allowed::kQtLoops && !qt)
                    continue;
                std::pair<int, int> expected = Allowed::kReaderWords || type != QAccessible::WordBoundary
                                                   ? Expected(text, offset, type, qt)
                                                   : *qt;
                if (Allowed::kWholePairs && type == QAccessible::CharBoundary && expected.first >= 0)
                    expected = WholePairs(text, expected);
                int start = 0, end = 0;
                const QString answer = ta->textAtOffset(offset, type, &start, &end);
                if (std::pair(start, end) != expected ||
                    (start >= 0 && answer != text.mid(start, end - start)))
                    return u"textAtOffset(%1, type %2) of %3: ours %4 %5, expected %6"_s.arg(offset)
                        .arg(type)
                        .arg(Escaped(text), Pair(start, end), Escaped(answer),
                             Pair(expected.first, expected.second));
            }
        }
        // Only a text answered right is skipped later, so that a shrunk
        // sequence meets the same question again.
        m_asked.insert(text);
        return {};
    }

    QSet<QString> m_asked;
    // Whether an input method may be composing in both edits.
    bool m_composing = false;
    QString m_lastText;
    int m_lastCursor = 0;
};

// A failing sequence made as short as it goes: events are dropped, one at
// a time from the end, while it still fails.
std::vector<Event> Shrunk(Harness &harness, std::vector<Event> events)
{
    for (qsizetype i = static_cast<qsizetype>(events.size()) - 1; i >= 1; --i) {
        std::vector<Event> shorter = events;
        shorter.erase(shorter.begin() + i);
        int ran = 0;
        if (!harness.Run(shorter, &ran).isEmpty())
            events = std::move(shorter);
    }
    return events;
}

QString Listing(const std::vector<Event> &events)
{
    QStringList lines;
    for (const Event &event : events)
        lines << u"    "_s + Describe(event);
    return lines.join(u'\n');
}

int Setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Event>)

class TestEditDifferential : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fixedCases_data();
    void fixedCases();
    void wordsForAScreenReader_data();
    void wordsForAScreenReader();
    void randomSequences();

private:
    std::unique_ptr<Harness> m_harness;
    QAccessible::UpdateHandler m_previous = nullptr;
};

void TestEditDifferential::initTestCase()
{
    TApplication::SetUpLook();
    // A triple click goes by the time since the double click; with a long
    // interval it goes by the events alone, in both edits alike.
    QApplication::setDoubleClickInterval(3600 * 1000);
    // What a screen reader is told is compared too: offscreen, with no
    // bridge, the edits tell it only while accessibility is on.
    QAccessible::setActive(true);
    m_harness = std::make_unique<Harness>();
    QVERIFY(QTest::qWaitForWindowExposed(m_harness->ours->window()));
    QVERIFY(QTest::qWaitForWindowExposed(m_harness->qt->window()));
    g_told = &m_harness->m_told;
    m_previous = QAccessible::installUpdateHandler(Listen);
}

void TestEditDifferential::cleanupTestCase()
{
    QAccessible::installUpdateHandler(m_previous);
    g_told = nullptr;
    m_harness.reset();
}

// Cases that once departed, each a smallest sequence.
void TestEditDifferential::fixedCases_data()
{
    QTest::addColumn<std::vector<Event>>("events");
    const auto set = [](const QString &text) { return Event{Kind::SetText, text, 0, 0, {}, {}}; };
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return Event{Kind::Key, {}, 0, 0, key, modifiers};
    };
    const auto cursor = [](int at) { return Event{Kind::AccCursor, {}, at, 0, {}, {}}; };
    const auto select = [](int from, int to) { return Event{Kind::AccSelect, {}, from, to, {}, {}}; };
    const auto commit = [](const QString &text, int from, int length) {
        return Event{Kind::Commit, text, from, length, {}, {}};
    };
    const auto mouse = [](Kind kind, int x, int y = 0) { return Event{kind, {}, x, y, {}, {}}; };
    const auto ctrl = Qt::ControlModifier;

    QTest::newRow("a word back stops at a dash")
        << std::vector{set(u"Москва —"_s), key(Qt::Key_Backspace, ctrl)};
    QTest::newRow("a word back stops at an underscore word")
        << std::vector{set(u"my_var _x"_s), key(Qt::Key_Left, ctrl)};
    QTest::newRow("a word back stops at signs")
        << std::vector{set(u"цена €5 ± 1 № 3 …"_s), key(Qt::Key_Left, ctrl), key(Qt::Key_Left, ctrl),
                       key(Qt::Key_Left, ctrl),     key(Qt::Key_Left, ctrl), key(Qt::Key_Left, ctrl)};
    QTest::newRow("a word back stops at an emoji")
        << std::vector{set(u"ok 😀"_s), key(Qt::Key_Backspace, ctrl)};
    QTest::newRow("a double click on a dash")
        << std::vector{set(u"Москва — да"_s), mouse(Kind::DoubleClick, 62)};
    QTest::newRow("a pair before Thai is one character, Right")
        << std::vector{set(u"x😀ก"_s), cursor(1), key(Qt::Key_Right)};
    QTest::newRow("a pair before Thai is one character, Delete")
        << std::vector{set(u"x😀ก"_s), cursor(1), key(Qt::Key_Delete)};
    QTest::newRow("a pair before Thai is one character, Left")
        << std::vector{set(u"x😀ก"_s), key(Qt::Key_Left), key(Qt::Key_Left)};
    QTest::newRow("the input method follows the caret")
        << std::vector{set(u"abc"_s),          cursor(0),
                       key(Qt::Key_Right),     key(Qt::Key_Right),
                       key(Qt::Key_End),       Event{Kind::Type, u"x"_s, 0, 0, {}, {}},
                       key(Qt::Key_Backspace), mouse(Kind::Click, 10),
                       commit(u"ж"_s, 0, 0),   Event{Kind::Preedit, u"ни"_s, 0, 0, {}, {}}};
    QTest::newRow("a preedit is dropped when the cursor moves") << std::vector{
        set(u"abc"_s), Event{Kind::Preedit, u"ни"_s, 0, 0, {}, {}}, key(Qt::Key_Left), commit(u"x"_s, 0, 0)};
    QTest::newRow("an input method erases before the cursor")
        << std::vector{set(u"aж2"_s), commit({}, -2, 1)};
    QTest::newRow("an input method replaces over a selection")
        << std::vector{set(u")Жx"_s), select(0, 1), commit(u"7"_s, -1, 0)};
    QTest::newRow("a preedit over a selection removes it")
        << std::vector{set(u"abcd"_s), select(1, 3), Event{Kind::Preedit, u"ни"_s, 0, 0, {}, {}}};
    QTest::newRow("a middle click pastes under the pointer")
        << std::vector{set(u"abc def"_s), mouse(Kind::Click, 3), mouse(Kind::MiddleClick, 100)};
    QTest::newRow("Ctrl+Shift+Insert pastes the primary selection")
        << std::vector{set(u"abc"_s), Event{Kind::Primary, u"primary"_s, 0, 0, {}, {}},
                       key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)};
    QTest::newRow("Ctrl+U puts the line on the clipboard")
        << std::vector{set(u"abc"_s), key(Qt::Key_U, ctrl)};
    QTest::newRow("a double click and drag extends the selection")
        << std::vector{set(u"one two three four"_s), mouse(Kind::DoubleDrag, 10, 80)};
    QTest::newRow("a set text tells the caret")
        << std::vector{set(u"abc"_s), cursor(1), set(u"abcdef"_s), set(u"x"_s)};
    QTest::newRow("right-to-left text is aligned right")
        << std::vector{set(u"שלום"_s), mouse(Kind::Click, 110), Event{Kind::Type, u"x"_s, 0, 0, {}, {}}};
    QTest::newRow("Arabic is aligned right")
        << std::vector{set(u"سلام 1"_s), mouse(Kind::Click, 95), mouse(Kind::DoubleClick, 100)};
    QTest::newRow("a word at the end of a typed answer")
        << std::vector{set({}), Event{Kind::Type, u"one two"_s, 0, 0, {}, {}}};
    QTest::newRow("a word at 0 before a leading space") << std::vector{set(u" one"_s)};
}

void TestEditDifferential::fixedCases()
{
    QFETCH(std::vector<Event>, events);
    int ran = 0;
    const QString difference = m_harness->Run(events, &ran);
    QVERIFY2(difference.isEmpty(),
             qPrintable(u"%1\n  after event %2 of\n%3"_s.arg(difference).arg(ran).arg(Listing(events))));
}

// The word and sentence a screen reader asks for around the caret: at the
// end of a typed answer, and where Orca looks after Ctrl+Right (the word
// passed must end where the caret now is, or Orca says nothing).
void TestEditDifferential::wordsForAScreenReader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("end of a typed answer") << u"one two"_s << 7 << u"two"_s << u"one two"_s;
    QTest::newRow("start") << u"one two"_s << 0 << u"one "_s << u"one two"_s;
    QTest::newRow("after Ctrl+Right") << u"one two"_s << 4 << u"two"_s << u"one two"_s;
    QTest::newRow("in the space") << u"one two"_s << 3 << u"one "_s << u"one two"_s;
    QTest::newRow("leading space") << u" one"_s << 0 << u" "_s << u" one"_s;
    QTest::newRow("digits") << u"0011"_s << 4 << u"0011"_s << u"0011"_s;
    QTest::newRow("two sentences, end") << u"Да. Нет"_s << 7 << u"Нет"_s << u"Нет"_s;
    QTest::newRow("two sentences, start") << u"Да. Нет"_s << 0 << u"Да. "_s << u"Да. "_s;
}

void TestEditDifferential::wordsForAScreenReader()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QString, word);
    QFETCH(QString, sentence);
    m_harness->ours->setText(text);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(m_harness->ours)->textInterface();
    int start = 0;
    int end = 0;
    QCOMPARE(iface->textAtOffset(offset, QAccessible::WordBoundary, &start, &end), word);
    QCOMPARE(text.mid(start, end - start), word);
    QCOMPARE(iface->textAtOffset(offset, QAccessible::SentenceBoundary, &start, &end), sentence);
    // Before and after step over whole items and end at either end.
    const QString after = iface->textAfterOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(after, text.mid(start, end - start));
    QVERIFY(start >= offset);
    const QString before = iface->textBeforeOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(before, text.mid(start, end - start));
    QVERIFY(end <= offset);
}

void TestEditDifferential::randomSequences()
{
    // A few thousand in every run; more for a long one.
    const int sequences = Setting("SCHOOLTESTS_EDIT_SEQUENCES", 2000);
    if (sequences <= 0)
        QSKIP("SCHOOLTESTS_EDIT_SEQUENCES is 0");
    const int firstSeed = Setting("SCHOOLTESTS_EDIT_SEED", 1);
    const int width = m_harness->ours->width();
    int events = 0;
    for (int i = 0; i < sequences; ++i) {
        const quint32 seed = static_cast<quint32>(firstSeed + i);
        Generator generator(seed);
        const std::vector<Event> sequence = generator.Sequence(14, width);
        int ran = 0;
        const QString difference = m_harness->Run(sequence, &ran);
        events += ran;
        if (!difference.isEmpty()) {
            const std::vector<Event> smallest = Shrunk(*m_harness, sequence);
            int again = 0;
            const QString smallestDifference = m_harness->Run(smallest, &again);
            QFAIL(qPrintable(u"seed %1: %2\n  smallest sequence (%3):\n%4"_s.arg(seed).arg(
                difference, smallestDifference, Listing(smallest))));
        }
    }
    qInfo("%d sequences, %d events", sequences, events);
}

QTEST_MAIN(TestEditDifferential)
#include "tst_edit_differential.moc"
