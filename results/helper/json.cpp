// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "json.h"

#include <cstdio>
#include <limits>

namespace journal::json {

namespace {

// A record nests three deep (record, answers, answer); anything far deeper
// is not one.
constexpr int kDeepest = 8;

// Recursive descent over one text, with a single cursor, m_at, shared by all the methods. A
// parsing method that succeeds leaves the cursor just past what it read; one that fails returns
// false, and its callers pass that straight up to Document. The cursor is not rewound, so a parser
// serves for one document.
class Parser final {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // The comma expression skips trailing space once a value has parsed, and the cursor must then
    // stand at the end. For "1 2" the value ends at byte 1, the space is skipped, and the error
    // reads "trailing text at byte 2". An empty m_error here means that the value itself was good.
    std::optional<Value> Document(std::string *why)
    {
        Value value;
        if (!ParseValue(value, 0) || (SkipSpace(), m_at != m_text.size())) {
            if (why)
                *why = (m_error.empty() ? std::string("trailing text") : m_error) + " at byte " +
                       std::to_string(m_at);
            return std::nullopt;
        }
        return value;
    }

private:
    // Keeps the first message, and returns false so that a caller can fail in one statement. The
    // cursor stays where the trouble was met, which gives Document its byte offset.
    bool Fail(const char *what)
    {
        if (m_error.empty())
            m_error = what;
        return false;
    }

    void SkipSpace()
    {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    // substr stops at the end of the text, so a cut word such as "tru" simply compares unequal.
    // What follows the word is left to the caller: "truex" passes here and fails as trailing text.
    bool Literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return Fail("not JSON");
        m_at += word.size();
        return true;
    }

    bool ParseValue(Value &value, int depth)
    {
        // The outermost value has depth 0, so depth 8 is still accepted and depth 9 refused.
        // Testing before any descent bounds the recursion, and with it the stack, whatever is
        // handed in.
        if (depth > kDeepest)
            return Fail("nested too deep");
        SkipSpace();
        if (m_at >= m_text.size())
            return Fail("unexpected end");
        const char c = m_text[m_at];
        if (c == '{')
            return ParseObject(value, depth);
        if (c == '[')
            return ParseArray(value, depth);
        if (c == '"') {
            value.kind = Value::Kind::String;
            return ParseString(value.text);
        }
        if (c == 't' || c == 'f') {
            value.kind = Value::Kind::Bool;
            value.boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            value.kind = Value::Kind::Null;
            return Literal("null");
        }
        // Anything else is tried as a number; a stray character such as 'x' has no digit and is
        // refused there as "not JSON".
        return ParseNumber(value);
    }

    bool ParseNumber(Value &value)
    {
        const bool negative = m_text[m_at] == '-';
        if (negative)
            ++m_at;
        const std::size_t first = m_at;
        std::int64_t number = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            // Tested before multiplying, so that the next step cannot overflow whatever the digit.
            // The bound is 922337203685477579, which makes 9223372036854775799 the largest
            // magnitude accepted, a little under the type's maximum. Negating it below is
            // therefore in range too.
            if (number > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
                return Fail("number too large");
            number = number * 10 + (m_text[m_at] - '0');
            ++m_at;
        }
        // The first half catches a missing digit, as in a lone "-"; the second catches leading
        // zeros: "01" has two digits from first and is refused, while "0" and "-0" pass.
        if (m_at == first || (m_text[first] == '0' && m_at - first > 1))
            return Fail("not JSON");
        // Gives fractions and exponents a message of their own; otherwise "1.5" would be read as 1
        // and fail later on the dot.
        if (m_at < m_text.size() && (m_text[m_at] == '.' || m_text[m_at] == 'e' || m_text[m_at] == 'E'))
            return Fail("not a whole number");
        value.kind = Value::Kind::Number;
        value.number = negative ? -number : number;
        return true;
    }

    bool Hex4(unsigned &code)
    {
        // One length check up front lets the loop read four digits without testing the end each
        // time.
        if (m_at + 4 > m_text.size())
            return Fail("cut escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                return Fail("bad escape");
        }
        return true;
    }

    static void PutUtf8(unsigned code, std::string &out)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One UTF-8 sequence, checked: no overlong form, no surrogate, nothing
    // past U+10FFFF.
    bool Utf8(std::string &out)
    {
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(m_text[i]); };
        const unsigned lead = byte(m_at);
        int length = 0;
        unsigned code = 0;
        // Leads C0 and C1 could only begin overlong forms, and F5 upwards lies past U+10FFFF.
        // Leaving them out here is why the two-byte form needs no range check afterwards.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return Fail("not UTF-8");
        }
        if (m_at + static_cast<std::size_t>(length) > m_text.size())
            return Fail("not UTF-8");
        for (int i = 1; i < length; ++i) {
            const unsigned next = byte(m_at + static_cast<std::size_t>(i));
            if ((next & 0xC0) != 0x80)
                return Fail("not UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone cannot settle these. E0 80 AF decodes to 0x2F, an overlong slash,
        // and ED A0 80 to the surrogate 0xD800; both are refused.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return Fail("not UTF-8");
        out.append(m_text.substr(m_at, static_cast<std::size_t>(length)));
        m_at += static_cast<std::size_t>(length);
        return true;
    }

    // Entered with the cursor on the opening quote. Text is appended to out, which the callers
    // hand over empty; after a failure it may hold part of the string.
    bool ParseString(std::string &out)
    {
        ++m_at;
        while (m_at < m_text.size()) {
            const unsigned char c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return Fail("control character in a string");
            // Handled before the cursor moves, since Utf8 reads from the lead byte and advances
            // past the whole sequence itself.
            if (c >= 0x80) {
                if (!Utf8(out))
                    return false;
                continue;
            }
            ++m_at;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (m_at >= m_text.size())
                return Fail("cut escape");
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                if (!Hex4(code))
                    return false;
                // A low half may come only after a high one, so meeting it first is an error.
                if (code >= 0xDC00 && code <= 0xDFFF)
                    return Fail("lone surrogate");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (m_text.substr(m_at, 2) != "\\u")
                        return Fail("lone surrogate");
                    m_at += 2;
                    if (!Hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return Fail("lone surrogate");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. Joining them before PutUtf8 keeps surrogates out of the stored
                    // UTF-8.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                PutUtf8(code, out);
                break;
            }
            default:
                return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }

    bool ParseArray(Value &value, int depth)
    {
        value.kind = Value::Kind::Array;
        ++m_at;
        SkipSpace();
        // The empty array is settled before the loop because the loop demands a value each round;
        // that is also what refuses "[1,]".
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            Value item;
            if (!ParseValue(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
            SkipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            return Fail("expected , or ]");
        }
    }

    bool ParseObject(Value &value, int depth)
    {
        value.kind = Value::Kind::Object;
        ++m_at;
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != '"')
                return Fail("expected a key");
            std::string key;
            if (!ParseString(key))
                return false;
            if (value.Find(key))
                return Fail("a key twice");
            SkipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != ':')
                return Fail("expected :");
            ++m_at;
            Value member;
            if (!ParseValue(member, depth + 1))
                return false;
            value.members.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            return Fail("expected , or }");
        }
    }

    // A view, not a copy: the text must outlive the parser. The parsed values own their strings.
    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_error;
};

} // namespace

// A linear search in stored order. The pointer leads into members, so it is good only until that
// vector changes; a value without members yields nullptr.
const Value *Value::Find(std::string_view key) const
{
    for (const auto &[name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

std::optional<Value> Parse(std::string_view text, std::string *why)
{
    return Parser(text).Document(why);
}

void WriteString(std::string_view text, std::string &out)
{
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes of multibyte characters are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Six characters and the terminating null take seven of the eight bytes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Appends to out without clearing it, and recurses without a depth limit of its own. Members go
// out in stored order, and repeated keys are not looked for.
void Write(const Value &value, std::string &out)
{
    switch (value.kind) {
    case Value::Kind::Null:
        out += "null";
        break;
    case Value::Kind::Bool:
        out += value.boolean ? "true" : "false";
        break;
    case Value::Kind::Number:
        out += std::to_string(value.number);
        break;
    case Value::Kind::String:
        WriteString(value.text, out);
        break;
    case Value::Kind::Array:
        out += '[';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i)
                out += ',';
            Write(value.items[i], out);
        }
        out += ']';
        break;
    case Value::Kind::Object:
        out += '{';
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            if (i)
                out += ',';
            WriteString(value.members[i].first, out);
            out += ':';
            Write(value.members[i].second, out);
        }
        out += '}';
        break;
    }
}

std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so C3 A9 counts as one character.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Cuts at the first byte of the character after the last one wanted, so no sequence is split. For
// "aéb" and a count of 2, the 'b' at index 3 finds seen equal to 2, and the first three bytes are
// returned. Shorter text comes back whole; either way the result is a view into the caller's text.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count)
            return text.substr(0, i);
    return text;
}

} // namespace journal::json
