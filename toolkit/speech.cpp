// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "speech.h"

#include <QStringList>

#include <algorithm>
#include <utility>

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

// A word of Latin capitals A to D alone ("CDAB") is an order of letters, a
// lettered option ("C)") the letter: each spelled by its Russian name, as a
// voice reads such a word as an English one.
QString SpelledLetters(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = i;
        while (At(text, end) >= u'A' && At(text, end) <= u'D')
            ++end;
        const bool wordStart = !At(text, i - 1).isLetterOrNumber();
        const bool option =
            end == i + 1 && At(text, end) == u')' && (i == 0 || IsAsciiSpace(At(text, i - 1)));
        if (end == i || !wordStart || (!option && (end - i < 2 || At(text, end).isLetterOrNumber()))) {
            result += text.at(i);
            continue;
        }
        QStringList names;
        for (qsizetype k = i; k < end; ++k)
            names << LetterName(text.at(k)).toString();
        result += names.join(QStringLiteral(", "));
        if (option) {
            result += u'.';
            ++end;
        }
        i = end - 1;
    }
    return result;
}

// Part B's numbers as a teacher says them: "В1" is "бэ 1", not the
// preposition a voice makes of a lone "В".
QString PartBNumbers(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'В' && IsAsciiDigit(At(text, i + 1)) && !At(text, i - 1).isLetterOrNumber())
            result += QStringLiteral("бэ ");
        else
            result += text.at(i);
    }
    return result;
}

// A range of question numbers ("А1–А3") as the numbers it takes in.
QString NumberRange(QChar letter, int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString(letter) + QString::number(n);
    return numbers.join(QStringLiteral(", "));
}

// Punctuation a voice names aloud at a screen reader's usual level, where the
// text means a pause: quotation marks go, semicolons, colons and dashes
// become commas, a hyphen inside a word a space; a range of numbers is read
// out. Brackets, in plain text, become commas too (in formulas they are words
// of their own).
QString Pauses(const QString &text, Notation notation)
{
    QString result;
    const auto pause = [&result] {
        while (result.endsWith(u' '))
            result.chop(1);
        if (!result.isEmpty() && !result.endsWith(u',') && !result.endsWith(u'.') && !result.endsWith(u'?') &&
            !result.endsWith(u'!'))
            result += u',';
        result += u' ';
    };
    const auto isCyrillic = [](QChar c) { return c.script() == QChar::Script_Cyrillic; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar before = At(text, i - 1);
        const QChar after = At(text, i + 1);
        if (c == u'«' || c == u'»' || c == u'"' || c == u'“' || c == u'”' || c == u'„') {
            if (before.isLetterOrNumber() && after.isLetterOrNumber())
                result += u' ';
        } else if (c == u';') {
            pause();
        } else if (c == u':' && after != u'=') {
            pause();
        } else if ((c == u'–' || c == u'—') && (before == u'А' || before.isDigit())) {
            // "А1–А3": the numbers either side are read out with those between.
            qsizetype start = result.size();
            while (start > 0 && IsAsciiDigit(result.at(start - 1)))
                --start;
            const QChar letter = start > 0 ? result.at(start - 1) : QChar();
            qsizetype end = i + 1;
            if (At(text, end) == letter)
                ++end;
            const qsizetype digits = end;
            while (IsAsciiDigit(At(text, end)))
                ++end;
            const int from = QStringView(result).sliced(start).toInt();
            const int to = QStringView(text).sliced(digits, end - digits).toInt();
            if ((letter == u'А' || letter == u'В') && start < result.size() && end > digits && from < to) {
                result.truncate(start - 1);
                result += NumberRange(letter, from, to);
                i = end - 1;
            } else {
                pause();
            }
        } else if (c == u'–' || c == u'—') {
            pause();
        } else if (c == u'-' && isCyrillic(before) && isCyrillic(after)) {
            result += u' ';
        } else if (c == u'-' && isCyrillic(after) && !before.isLetterOrNumber()) {
            // A dash that opens a spoken line ("-Нет, ...").
            pause();
        } else if (c == u'-' && (before == u'!' || before == u'?' || before == u',') &&
                   !after.isLetterOrNumber()) {
            pause();
        } else if (c == u'-' && IsAsciiSpace(after) && (isCyrillic(before) || before == u'.')) {
            // A dash typed against the word before it ("решающим- при",
            // "болельщик.- Первым").
            pause();
        } else if (notation == Notation::Plain && (c == u'(' || c == u')')) {
            pause();
        } else {
            result += c;
        }
    }
    // The pauses leave no comma at the start or end, none twice and no
    // space before one.
    QString tidy;
    for (const QChar c : std::as_const(result)) {
        if (c == u' ' && (tidy.isEmpty() || tidy.endsWith(u' ')))
            continue;
        if (c == u',' && tidy.endsWith(u' '))
            tidy.chop(1);
        if (c == u',' && (tidy.isEmpty() || tidy.endsWith(u',')))
            continue;
        tidy += c;
    }
    while (tidy.endsWith(u',') || tidy.endsWith(u' '))
        tidy.chop(1);
    return tidy;
}

// In a formula's text a lone capital "В" or "С" in Cyrillic that does not
// open a sentence stands for the Latin variable it looks like ("а В
// вторым"), and is called by that letter's name; so is "А", which sounds the
// same either way. A value typed with the Russian keys for a comma ("1б")
// keeps its comma.
QString LookAlikes(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lone = !At(text, i - 1).isLetterOrNumber() && !At(text, i + 1).isLetterOrNumber();
        // "В)" is the third of a list lettered "А)", "Б)", "В)".
        const bool listLetter = At(text, i + 1) == u')';
        if (lone && !listLetter && (c == u'В' || c == u'С')) {
            qsizetype k = result.size();
            while (k > 0 && result.at(k - 1).isSpace())
                --k;
            const QChar previous = k > 0 ? result.at(k - 1) : QChar();
            const bool opensSentence =
                previous.isNull() || previous == u'.' || previous == u'!' || previous == u'?';
            if (!opensSentence) {
                result += c == u'В' ? QStringView(u"бэ") : QStringView(u"цэ");
                continue;
            }
        }
        if (c == u'б' && At(text, i - 1).isDigit() && At(text, i - 2) == u'=' &&
            !At(text, i + 1).isLetterOrNumber()) {
            result += u',';
            continue;
        }
        result += c;
    }
    return result;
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

// A count in words where Russian gives the number a gender ("одна",
// "две"): the tens and above as digits, which a voice reads right.
QString FeminineCount(qint64 n)
{
    const qint64 last = n % 10;
    const bool teen = n % 100 >= 10 && n % 100 < 20;
    if (teen || (last != 1 && last != 2))
        return n == 0 ? QStringLiteral("ноль") : QString::number(n);
    const QString word = last == 1 ? QStringLiteral("одна") : QStringLiteral("две");
    return n < 10 ? word : QString::number(n - last) + u' ' + word;
}

// The noun after a count: one form after 1 (not 11), another after the rest.
QString AfterCount(qint64 n, const char16_t *one, const char16_t *many)
{
    return QString::fromUtf16(n % 10 == 1 && n % 100 != 11 ? one : many);
}

// "0.1" as "ноль целых одна десятая".
QString DecimalInWords(QStringView whole, QStringView fraction)
{
    static const char16_t *const kPlaces[][2] = {
        {u"десятая", u"десятых"}, {u"сотая", u"сотых"}, {u"тысячная", u"тысячных"}};
    const qint64 wholeValue = whole.toLongLong();
    const qint64 fractionValue = fraction.toLongLong();
    const auto &place = kPlaces[std::min<qsizetype>(fraction.size(), 3) - 1];
    return FeminineCount(wholeValue) + u' ' + AfterCount(wholeValue, u"целая", u"целых") + u' ' +
           FeminineCount(fractionValue) + u' ' + AfterCount(fractionValue, place[0], place[1]);
}

} // namespace

QString Spoken(const QString &text, Notation notation)
{
    const QString numbered = SpelledLetters(NumbersWithStops(CyrillicNumbers(text)));
    if (notation == Notation::Plain)
        return PartBNumbers(Pauses(numbered, notation));
    return PartBNumbers(SpokenFormulas(Pauses(LookAlikes(numbered), notation)));
}

QString DecimalNumbers(const QString &listing)
{
    QStringList notes;
    const QStringList lines = listing.split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QString &text = lines.at(line);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!IsAsciiDigit(text.at(i)) || IsAsciiDigit(At(text, i - 1)) || At(text, i - 1).isLetter())
                continue;
            qsizetype point = i;
            while (IsAsciiDigit(At(text, point)))
                ++point;
            qsizetype end = point + 1;
            while (IsAsciiDigit(At(text, end)))
                ++end;
            // Up to thousandths: longer fractions are no program's constants here.
            const bool decimal = At(text, point) == u'.' && end > point + 1 && end - point - 1 <= 3 &&
                                 !At(text, end).isLetter();
            if (!decimal) {
                i = point - 1;
                continue;
            }
            notes << QStringLiteral("Строка %1, число %2.")
                         .arg(line + 1)
                         .arg(DecimalInWords(QStringView(text).sliced(i, point - i),
                                             QStringView(text).sliced(point + 1, end - point - 1)));
            i = end - 1;
        }
    }
    return notes.join(u' ');
}

QString Outcome(int correct, int total, const QStringList &wrong)
{
    QString text = QStringLiteral("Верно %1 из %2. ").arg(correct).arg(total);
    if (wrong.isEmpty())
        return text + QStringLiteral("Ошибок нет.");
    QStringList numbers;
    for (const QString &question : wrong)
        numbers << PartBNumbers(CyrillicNumbers(question));
    if (numbers.size() == 1)
        return text + QStringLiteral("Ошибка в вопросе %1.").arg(numbers.front());
    const QString last = numbers.takeLast();
    return text + QStringLiteral("Ошибки в вопросах %1 и %2.").arg(numbers.join(QStringLiteral(", ")), last);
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
            rows << QStringLiteral("вопрос %1").arg(PartBNumbers(CyrillicNumbers(entry)));
    }
    return rows;
}

} // namespace speech
