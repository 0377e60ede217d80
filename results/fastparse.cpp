// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "fastparse.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace results::detail {

namespace {

// Reads one journal line of JSON straight into a Record, without building a document tree first.
// Parser is a cursor that only moves forward over the line's bytes; the free functions after it
// read one kind of field each, and ParseRecordFast picks among them by key. Failure travels up as
// false and ends as nullopt, so a half-filled Record never gets out. Strings come as views into
// the line or into one shared scratch buffer, so the line must outlive the parser, and a view must
// be used before the next string is read.
class Parser final {
public:
    explicit Parser(QByteArrayView line) : m_p(line.data()), m_end(line.data() + line.size()) {}

    void Space()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
            ++m_p;
    }

    // On a mismatch only white space has been passed, so the caller can try another character at
    // the same place. The loops rely on this: Take(',') failing leads on to Take of the closing
    // bracket.
    bool Take(char c)
    {
        Space();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    bool AtEnd()
    {
        Space();
        return m_p == m_end;
    }

    // '\0' stands for the end of the line. No JSON value starts with it, so callers need no
    // separate test for the end.
    char Peek()
    {
        Space();
        return m_p < m_end ? *m_p : '\0';
    }

    // A string as UTF-8 bytes, escapes resolved; false on anything a JSON
    // reader would refuse. The bytes are the line's own when the string has
    // no escape, as nearly every one has, else the parser's scratch buffer:
    // good until the next string is read.
    bool String(QByteArrayView &bytes)
    {
        if (!Take('"'))
            return false;
        const char *start = m_p;
        // The fast path: run to the first byte that needs a decision, which is a quote, a
        // backslash or a control character.
        while (m_p < m_end && *m_p != '"' && *m_p != '\\' && static_cast<unsigned char>(*m_p) >= 0x20)
            ++m_p;
        if (m_p < m_end && *m_p == '"') {
            bytes = QByteArrayView(start, m_p - start);
            ++m_p;
            return ValidUtf8(bytes);
        }
        // The slow path starts with what the fast path has already passed over, then goes on byte
        // by byte. Emptying the buffer here is what ends the life of a view given out earlier.
        QByteArray &out = m_scratch;
        out.truncate(0);
        out.append(start, m_p - start);
        while (m_p < m_end && *m_p != '"') {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            // JSON wants control characters escaped. One that stopped the fast path is refused
            // here on the first round.
            if (c < 0x20)
                return false;
            if (c != '\\') {
                out.append(*m_p++);
                continue;
            }
            // A backslash as the last byte has nothing to escape; without this test the switch
            // would read past the end.
            if (++m_p == m_end)
                return false;
            switch (*m_p++) {
            case '"':
                out.append('"');
                break;
            case '\\':
                out.append('\\');
                break;
            case '/':
                out.append('/');
                break;
            case 'b':
                out.append('\b');
                break;
            case 'f':
                out.append('\f');
                break;
            case 'n':
                out.append('\n');
                break;
            case 'r':
                out.append('\r');
                break;
            case 't':
                out.append('\t');
                break;
            case 'u': {
                char32_t code = 0;
                if (!Hex4(code))
                    return false;
                // A character above FFFF is written as two escapes, a high surrogate and then a
                // low one. D83D followed by DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in
                // hex. A high half without its low half is refused, and so is a low half on its
                // own.
                if (code >= 0xD800 && code <= 0xDBFF) {
                    char32_t low = 0;
                    // Two bytes must be left before they are looked at; Hex4 checks for its own
                    // four.
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                        return false;
                    m_p += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return false;
                }
                const QString text = QString::fromUcs4(&code, 1);
                out.append(text.toUtf8());
                break;
            }
            default:
                return false;
            }
        }
        // The loop also ends when the line does, which means the closing quote is missing.
        if (m_p == m_end)
            return false;
        ++m_p;
        bytes = out;
        // The escapes gave valid UTF-8, but the bytes copied as they stood have not been checked
        // yet.
        return ValidUtf8(bytes);
    }

    // Makes a copy, so the result stays good when later strings reuse the scratch buffer. The
    // bytes are already known to be valid, so fromUtf8 has nothing to replace. On failure out is
    // left alone.
    bool String(QString &out)
    {
        QByteArrayView bytes;
        if (!String(bytes))
            return false;
        out = QString::fromUtf8(bytes);
        return true;
    }

    // Takes the longest run of characters a number could contain and then demands that from_chars
    // use all of it. For 1-2 the run is three characters, from_chars stops after the 1, and the
    // number is refused. An empty run and a value too large for a double fail through the error
    // code. from_chars ignores the locale, so the decimal sign is a point everywhere.
    bool Number(double &out)
    {
        Space();
        const char *start = m_p;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        while (m_p < m_end && (std::isdigit(static_cast<unsigned char>(*m_p)) || *m_p == '.' || *m_p == 'e' ||
                               *m_p == 'E' || *m_p == '+' || *m_p == '-'))
            ++m_p;
        const auto [end, error] = std::from_chars(start, m_p, out);
        return error == std::errc() && end == m_p && m_p > start;
    }

    // A mismatch leaves the cursor at the value, so callers can try true, false and null in turn.
    // What follows the word is not looked at here: with nullx the caller's next Take meets the x
    // and fails.
    bool Literal(const char *word)
    {
        Space();
        const std::size_t size = std::strlen(word);
        // The length is compared first, so that memcmp never reads past the end of the line.
        if (static_cast<std::size_t>(m_end - m_p) < size || std::memcmp(m_p, word, size) != 0)
            return false;
        m_p += size;
        return true;
    }

    // Any value, for fields this version does not know.
    bool Skip(int depth = 0)
    {
        // The outermost value has depth 0 and one at depth 65 is refused. This bounds the
        // recursion, so a line of nothing but opening brackets cannot exhaust the stack.
        if (depth > 64)
            return false;
        switch (Peek()) {
        case '"': {
            QByteArrayView ignored;
            return String(ignored);
        }
        case '{':
            Take('{');
            if (Take('}'))
                return true;
            // The empty object was dealt with above, so a comma here must be followed by another
            // key, and a trailing comma is refused. The value may overwrite the bytes key points
            // to, which does no harm because key is not used again.
            do {
                QByteArrayView key;
                if (!String(key) || !Take(':') || !Skip(depth + 1))
                    return false;
            } while (Take(','));
            return Take('}');
        case '[':
            Take('[');
            if (Take(']'))
                return true;
            do {
                if (!Skip(depth + 1))
                    return false;
            } while (Take(','));
            return Take(']');
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        // Whatever starts no other value goes to Number, which refuses it unless it is one; the
        // end of the line fails here as well.
        default: {
            double ignored = 0;
            return Number(ignored);
        }
        }
    }

    QByteArray &Scratch() { return m_scratch; }

private:
    // Exactly four digits, with no white space skipped. Each shifts the earlier ones up by four
    // bits: 0416 goes through 0, 4 and 41 to 416 hex.
    bool Hex4(char32_t &out)
    {
        if (m_end - m_p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_p++;
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= char32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Checks form and value: the lead byte tells how many bytes follow, each of those adds six
    // bits, and the code point must then be one that UTF-8 may carry in that length. For D0 96 the
    // lead gives 10 hex, and (10 << 6) | 16 makes 416.
    static bool ValidUtf8(QByteArrayView bytes)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
        const auto *end = p + bytes.size();
        while (p < end) {
            if (*p < 0x80) {
                ++p;
                continue;
            }
            int more = 0;
            char32_t code = 0;
            if ((*p & 0xE0) == 0xC0) {
                more = 1;
                code = *p & 0x1F;
            } else if ((*p & 0xF0) == 0xE0) {
                more = 2;
                code = *p & 0x0F;
            } else if ((*p & 0xF8) == 0xF0) {
                more = 3;
                code = *p & 0x07;
            } else {
                // Neither a lead byte nor ASCII, for example a continuation byte with no lead
                // before it.
                return false;
            }
            // The lead and its followers need more + 1 bytes; with fewer left, the loop below
            // would read past the end.
            if (end - p <= more)
                return false;
            for (int i = 1; i <= more; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (p[i] & 0x3F);
            }
            // The least code point that needs this many following bytes. C0 80 decodes to 0, below
            // the 80 hex for one follower, and is refused as overlong. Surrogates and values above
            // 10FFFF are refused with it.
            static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
            if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            p += more + 1;
        }
        return true;
    }

    // The next byte to read. It never passes m_end, and each read through it is preceded by a test
    // against m_end.
    const char *m_p;
    const char *m_end;
    QByteArray m_scratch;
};

// Accepts by value and not by spelling: 3, 3.0 and 3e0 all give 3, while 2.5 and -1 are refused.
// The range is tested before the cast because converting a double that does not fit an int is
// undefined.
bool WholeNumber(Parser &parser, int &out)
{
    double number = 0;
    if (!parser.Number(number) || !(number >= 0 && number <= 1e9) || number != std::floor(number))
        return false;
    out = static_cast<int>(number);
    return true;
}

// null is accepted and leaves out untouched, so in a new Record the number stays unset. The upper
// bound is the largest unsigned 32-bit value; a double holds every whole number up to it exactly,
// so the cast loses nothing.
bool AccountNumber(Parser &parser, std::optional<qint64> &out)
{
    if (parser.Peek() == 'n')
        return parser.Literal("null");
    double number = 0;
    if (!parser.Number(number) || !(number >= 0 && number <= 4294967295.0) || number != std::floor(number))
        return false;
    out = static_cast<qint64>(number);
    return true;
}

bool Time(Parser &parser, QDateTime &out)
{
    QString text;
    if (!parser.String(text))
        return false;
    out = QDateTime::fromString(text, Qt::ISODateWithMs);
    return out.isValid();
}

// Keeps null and an empty string apart: null leaves out as it was, while "" gives a value that is
// empty.
bool OptionalString(Parser &parser, std::optional<QString> &out)
{
    if (parser.Peek() == 'n')
        return parser.Literal("null");
    QString text;
    if (!parser.String(text))
        return false;
    out = std::move(text);
    return true;
}

// Needs number and name; the other keys may be missing, in any order, or unknown.
bool Answer(Parser &parser, QuestionAnswer &answer)
{
    if (!parser.Take('{'))
        return false;
    bool number = false;
    bool name = false;
    if (!parser.Take('}')) {
        // A key is looked at before its value is read.
        QByteArrayView key;
        do {
            if (!parser.String(key) || !parser.Take(':'))
                return false;
            if (key == "number") {
                if (!WholeNumber(parser, answer.number))
                    return false;
                number = true;
            } else if (key == "name") {
                if (!parser.String(answer.name))
                    return false;
                name = true;
            } else if (key == "answer") {
                if (!OptionalString(parser, answer.answer))
                    return false;
            } else if (key == "right") {
                // null leaves right without a value, which the rescoring of logictest takes as a
                // question never judged.
                if (parser.Literal("true"))
                    answer.right = true;
                else if (parser.Literal("false"))
                    answer.right = false;
                else if (!parser.Literal("null"))
                    return false;
            } else if (key == "cut") {
                if (parser.Literal("true"))
                    answer.cut = true;
                else if (parser.Literal("false"))
                    answer.cut = false;
                else if (!parser.Literal("null"))
                    return false;
            } else if (!parser.Skip()) {
                // A key of no interest is passed over, but its value must still be well-formed.
                return false;
            }
        } while (parser.Take(','));
        if (!parser.Take('}'))
            return false;
    }
    // An empty object skips the loop and is refused here, since neither flag was set.
    return number && name;
}

} // namespace

std::optional<Record> ParseRecordFast(QByteArrayView line)
{
    Parser parser(line);
    Record record;
    if (!parser.Take('{'))
        return std::nullopt;
    // One bit for each field a record must have. The ten bits add up to 1023, the value tested at
    // the end, so a new required field needs both a new bit and a new sum.
    enum Seen : unsigned {
        Program = 1,
        Version = 2,
        Attempt = 4,
        Press = 8,
        Started = 16,
        Pressed = 32,
        Right = 64,
        Total = 128,
        Wrong = 256,
        Answers = 512
    };
    unsigned seen = 0;
    // A key is looked at before its value is read.
    QByteArrayView key;
    if (!parser.Take('}')) {
        do {
            if (!parser.String(key) || !parser.Take(':'))
                return std::nullopt;
            bool good = true;
            if (key == "program") {
                good = parser.String(record.program);
                seen |= Program;
            } else if (key == "version") {
                good = parser.String(record.version);
                seen |= Version;
            } else if (key == "attempt") {
                good = parser.String(record.attempt);
                seen |= Attempt;
            } else if (key == "press") {
                good = WholeNumber(parser, record.press);
                seen |= Press;
            } else if (key == "started") {
                good = Time(parser, record.started);
                seen |= Started;
            } else if (key == "pressed") {
                good = Time(parser, record.pressed);
                seen |= Pressed;
            } else if (key == "right") {
                good = WholeNumber(parser, record.right);
                seen |= Right;
            } else if (key == "total") {
                good = WholeNumber(parser, record.total);
                seen |= Total;
            } else if (key == "seat") {
                // From here to uid the fields set no bit: a record without them is still accepted.
                good = OptionalString(parser, record.seat);
            } else if (key == "account") {
                good = OptionalString(parser, record.account);
            } else if (key == "full_name") {
                good = OptionalString(parser, record.fullName);
            } else if (key == "pupil") {
                good = OptionalString(parser, record.pupil);
            } else if (key == "class") {
                good = OptionalString(parser, record.pupilClass);
            } else if (key == "writer") {
                good = OptionalString(parser, record.writer);
            } else if (key == "uid") {
                good = AccountNumber(parser, record.uid);
            } else if (key == "wrong") {
                // The bit is for the key and not for its contents, so an empty list, as after a
                // faultless attempt, counts as given.
                seen |= Wrong;
                good = parser.Take('[');
                if (good && !parser.Take(']')) {
                    do {
                        QString name;
                        good = parser.String(name);
                        // Appended even when the read failed; that does no harm, because good is
                        // then false and the whole Record is dropped.
                        record.wrong.append(name);
                    } while (good && parser.Take(','));
                    good = good && parser.Take(']');
                }
            } else if (key == "answers") {
                seen |= Answers;
                good = parser.Take('[');
                if (good && !parser.Take(']')) {
                    do {
                        // Made anew on each round, so an answer or verdict missing from one
                        // question cannot be carried over from the one before.
                        QuestionAnswer answer;
                        good = Answer(parser, answer);
                        record.answers.push_back(std::move(answer));
                    } while (good && parser.Take(','));
                    good = good && parser.Take(']');
                }
            } else {
                good = parser.Skip();
            }
            if (!good)
                return std::nullopt;
        } while (parser.Take(','));
        if (!parser.Take('}'))
            return std::nullopt;
    }
    // Text after the closing brace is refused, so two records run together on one line do not pass
    // as the first. Program and attempt must also have some text, while an empty version is let
    // through.
    if (!parser.AtEnd() || seen != 1023u || record.program.isEmpty() || record.attempt.isEmpty())
        return std::nullopt;
    return record;
}

} // namespace results::detail
