// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "speech.h"

#include <QStringList>

namespace speech {
namespace {

bool IsLatin(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Russian names of the Latin letters, as a teacher reads a variable aloud.
QStringView LetterName(QChar c)
{
    static const char16_t *const kNames[26] = {
        u"а",  u"бэ", u"цэ", u"дэ", u"е",  u"эф", u"жэ", u"аш", u"и",  u"йот",      u"ка",  u"эль",   u"эм",
        u"эн", u"о",  u"пэ", u"ку", u"эр", u"эс", u"тэ", u"у",  u"вэ", u"дубль-вэ", u"икс", u"игрек", u"зэт",
    };
    return kNames[c.toUpper().unicode() - u'A'];
}

QChar At(const QString &text, qsizetype i)
{
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

// A question number's digits and the white space around it are ASCII ones,
// as the texts are typed: a no-break space does not part a number from the
// word before it.
bool IsAsciiSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Numbers that open a question or an option ("А1)", "2)") with a bracket,
// which a voice names: with a full stop instead, heard as a pause. Such a
// number opens the text or follows white space; the white space after its
// bracket becomes one space.
QString NumbersWithStops(const QString &text)
{
    QString result;
    qsizetype copied = 0; // the text before this index is in result already
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && !IsAsciiSpace(text.at(i - 1)))
            continue;
        qsizetype end = text.at(i) == u'А' || text.at(i) == u'В' ? i + 1 : i;
        const qsizetype digits = end;
        while (IsAsciiDigit(At(text, end)))
            ++end;
        if (end == digits || At(text, end) != u')')
            continue;
        result += QStringView(text).sliced(copied, end - copied);
        result += u". ";
        ++end;
        while (IsAsciiSpace(At(text, end)))
            ++end;
        copied = end;
        i = end - 1;
    }
    if (copied == 0)
        return text;
    result += QStringView(text).sliced(copied);
    return result;
}

// "A2" and "B5" at the start of a word are question numbers: the Cyrillic
// letter the rest of the test uses.
QString CyrillicNumbers(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c == u'A' || c == u'B') && At(text, i + 1).isDigit() && !At(text, i - 1).isLetterOrNumber())
            text[i] = c == u'A' ? u'А' : u'В';
    }
    return text;
}

// Words said one after another, a space between them; a word that opens with
// punctuation follows the word before it with none, as the text is written.
void Say(QString &spoken, QStringView word)
{
    switch (word.front().unicode()) {
    case u',':
    case u'.':
    case u'?':
    case u'!':
    case u':':
    case u';':
        break;
    default:
        if (!spoken.isEmpty())
            spoken += u' ';
    }
    spoken += word;
}

// A run of Latin letters in a formula. Capital variables joined by "v"
// ("AvBvC", "Bv", "vC") are the variables and "или"; a single letter is a
// variable; anything else is a word of the text.
void SpeakLatinRun(QStringView run, QString &spoken)
{
    if (run.size() == 1 && run.front() != u'v') {
        Say(spoken, LetterName(run.front()));
        return;
    }
    bool joined = true;
    for (qsizetype i = 0; i < run.size() && joined; ++i) {
        const bool operatorHere = run.at(i) == u'v';
        const bool operatorBefore = i > 0 && run.at(i - 1) == u'v';
        joined = operatorHere ? !operatorBefore : (run.at(i).isUpper() && (i == 0 || operatorBefore));
    }
    if (!joined) {
        Say(spoken, run);
        return;
    }
    for (const QChar c : run)
        Say(spoken, c == u'v' ? QStringView(u"или") : LetterName(c));
}

QString SpokenFormulas(const QString &text)
{
    QString spoken;
    // A word of the text that needs no change: its letters are in a row.
    qsizetype wordFrom = 0;
    qsizetype wordLength = 0;
    const auto flush = [&] {
        if (wordLength > 0)
            Say(spoken, QStringView(text).sliced(wordFrom, wordLength));
        wordLength = 0;
    };
    const auto sign = [&](const char16_t *word) {
        flush();
        Say(spoken, word);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = At(text, i + 1);
        if (IsLatin(c)) {
            qsizetype end = i;
            while (IsLatin(At(text, end)))
                ++end;
            // A Latin run glued to other letters ("Zт") is still a variable.
            flush();
            SpeakLatinRun(QStringView(text).sliced(i, end - i), spoken);
            i = end - 1;
        } else if (c == u'¬') {
            sign(u"не");
        } else if (c == u'^') {
            sign(u"и");
        } else if (c == u'<' && next == u'-' && At(text, i + 2) == u'>') {
            sign(u"равносильно");
            i += 2;
        } else if (c == u'-' && next == u'>') {
            sign(u"следует");
            ++i;
        } else if (c == u'>' && next == u'=') {
            sign(u"больше или равно");
            ++i;
        } else if (c == u'<' && next == u'=') {
            sign(u"меньше или равно");
            ++i;
        } else if (c == u'>') {
            sign(u"больше");
        } else if (c == u'<') {
            sign(u"меньше");
        } else if (c == u'=') {
            sign(u"равно");
        } else if (c == u'*') {
            sign(u"умножить на");
        } else if (c == u'+') {
            sign(u"плюс");
        } else if (c == u'-' && (next.isDigit() || IsLatin(next) || next == u'(')) {
            // A dash before a word is the text's own punctuation.
            sign(u"минус");
        } else if (c == u'(') {
            sign(u"скобка открывается");
        } else if (c == u')') {
            sign(u"скобка закрывается");
        } else if (c.isSpace()) {
            flush();
        } else {
            if (wordLength == 0)
                wordFrom = i;
            ++wordLength;
        }
    }
    flush();
    return spoken;
}

} // namespace

QString Spoken(const QString &text, Notation notation)
{
    const QString numbered = NumbersWithStops(CyrillicNumbers(text));
    if (notation == Notation::Plain)
        return numbered;
    return SpokenFormulas(numbered);
}

QString Outcome(int correct, int total, const QStringList &wrong)
{
    QString text = QStringLiteral("Верно %1 из %2. ").arg(correct).arg(total);
    if (wrong.isEmpty())
        return text + QStringLiteral("Ошибок нет.");
    QStringList numbers;
    for (const QString &question : wrong)
        numbers << CyrillicNumbers(question);
    if (numbers.size() == 1)
        return text + QStringLiteral("Ошибка: вопрос %1.").arg(numbers.front());
    const QString last = numbers.takeLast();
    return text + QStringLiteral("Ошибки: вопросы %1 и %2.").arg(numbers.join(QStringLiteral(", ")), last);
}

QStringList ResultRows(const QStringList &lines)
{
    QStringList rows;
    rows.reserve(lines.size());
    for (const QString &line : lines) {
        const QString entry = line.trimmed();
        if (entry.isEmpty() || entry == u"0")
            rows << QStringLiteral("нет ошибки");
        else
            rows << QStringLiteral("вопрос %1").arg(CyrillicNumbers(entry));
    }
    return rows;
}

} // namespace speech
