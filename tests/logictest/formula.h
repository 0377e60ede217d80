// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Evaluates the formulas the questions are written in, as a pupil reads
// them: "¬" not, "^" and, a small Latin "v" or, "->" implies, comparisons
// (=, <, <=, >, >=) and integer + - *, with parentheses. Not binds tightest,
// then the arithmetic, the comparisons, and, or, and implication loosest.
// A variable is any other Latin letter, read without case ("X+y" in A5
// means X+Y). A formula that ends with a parenthesis still open is read as
// closed there, as A7's first item is written. Anything else that is no
// formula (a stray comma, an operator without operand) yields nothing.
namespace logictest {

class Formula final {
public:
    using Values = std::array<int, 26>;

    // The value of text with the variables at values (index 0 for A);
    // truth is 1, falsity 0.
    static std::optional<int> Evaluate(QStringView text, const Values &values)
    {
        Formula formula(text, values);
        const std::optional<int> value = formula.Implication();
        formula.SkipSpaces();
        if (!value || formula.m_pos != formula.m_text.size())
            return std::nullopt;
        return value;
    }

    // The variables a formula uses, by index.
    static QList<int> Variables(QStringView text)
    {
        QList<int> used;
        for (const QChar ch : text) {
            const int index = VariableIndex(ch);
            if (index >= 0 && !used.contains(index))
                used << index;
        }
        return used;
    }

    static int VariableIndex(QChar ch)
    {
        const char16_t c = ch.unicode();
        if (c == u'v')
            return -1;
        if (c >= u'A' && c <= u'Z')
            return c - u'A';
        if (c >= u'a' && c <= u'z')
            return c - u'a';
        return -1;
    }

private:
    Formula(QStringView text, const Values &values) : m_text(text), m_values(values) {}

    void SkipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool Take(QStringView token)
    {
        SkipSpaces();
        if (!m_text.sliced(m_pos).startsWith(token))
            return false;
        m_pos += token.size();
        return true;
    }

    std::optional<int> Implication()
    {
        const auto left = Or();
        if (!left || !Take(u"->"))
            return left;
        const auto right = Implication();
        if (!right)
            return std::nullopt;
        return int(!*left || *right);
    }

    std::optional<int> Or()
    {
        auto value = And();
        while (value && Take(u"v")) {
            const auto right = And();
            if (!right)
                return std::nullopt;
            value = int(*value || *right);
        }
        return value;
    }

    std::optional<int> And()
    {
        auto value = Comparison();
        while (value && Take(u"^")) {
            const auto right = Comparison();
            if (!right)
                return std::nullopt;
            value = int(*value && *right);
        }
        return value;
    }

    std::optional<int> Comparison()
    {
        const auto left = Sum();
        if (!left)
            return left;
        // Longer signs first.
        if (Take(u"<="))
            return Compare(*left, [](int a, int b) { return a <= b; });
        if (Take(u">="))
            return Compare(*left, [](int a, int b) { return a >= b; });
        if (Take(u"<"))
            return Compare(*left, [](int a, int b) { return a < b; });
        if (Take(u">"))
            return Compare(*left, [](int a, int b) { return a > b; });
        if (Take(u"="))
            return Compare(*left, [](int a, int b) { return a == b; });
        return left;
    }

    template <class Relation> std::optional<int> Compare(int left, Relation holds)
    {
        const auto right = Sum();
        if (!right)
            return std::nullopt;
        return int(holds(left, *right));
    }

    std::optional<int> Sum()
    {
        auto value = Product();
        while (value) {
            SkipSpaces();
            if (Take(u"+")) {
                const auto right = Product();
                value = right ? std::optional<int>(*value + *right) : std::nullopt;
            } else if (!m_text.sliced(m_pos).startsWith(u"->") && Take(u"-")) {
                const auto right = Product();
                value = right ? std::optional<int>(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<int> Product()
    {
        auto value = Unary();
        while (value && Take(u"*")) {
            const auto right = Unary();
            value = right ? std::optional<int>(*value * *right) : std::nullopt;
        }
        return value;
    }

    std::optional<int> Unary()
    {
        if (Take(u"\u00AC")) {
            const auto operand = Unary();
            return operand ? std::optional<int>(int(!*operand)) : std::nullopt;
        }
        if (Take(u"-")) {
            const auto operand = Unary();
            return operand ? std::optional<int>(-*operand) : std::nullopt;
        }
        return Primary();
    }

    std::optional<int> Primary()
    {
        SkipSpaces();
        if (m_pos >= m_text.size())
            return std::nullopt;
        if (Take(u"(")) {
            const auto value = Implication();
            SkipSpaces();
            if (!value || !(Take(u")") || m_pos == m_text.size()))
                return std::nullopt;
            return value;
        }
        const QChar ch = m_text[m_pos];
        if (ch.isDigit() && ch.unicode() < 0x80) {
            int number = 0;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 0x80)
                number = number * 10 + (m_text[m_pos++].unicode() - u'0');
            return number;
        }
        const int index = VariableIndex(ch);
        if (index < 0)
            return std::nullopt;
        ++m_pos;
        return m_values[static_cast<std::size_t>(index)];
    }

    QStringView m_text;
    const Values &m_values;
    qsizetype m_pos = 0;
};

} // namespace logictest
