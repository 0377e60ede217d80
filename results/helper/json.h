// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Just enough JSON for the helper: strict parsing of one record (UTF-8, no
// duplicate keys, whole numbers only, bounded depth) and compact output.
namespace journal::json {

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t number = 0;
    std::string text;
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> members;

    const Value *Find(std::string_view key) const;
};

std::optional<Value> Parse(std::string_view text, std::string *why);

// Appends value as compact JSON; strings are escaped so that the line stays
// one line whatever they hold.
void Write(const Value &value, std::string &out);
void WriteString(std::string_view text, std::string &out);

// Characters (code points) of valid UTF-8 text.
std::size_t Characters(std::string_view text);
// The first count characters of valid UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace journal::json
