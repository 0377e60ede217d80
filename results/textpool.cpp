// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "textpool.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>

namespace results {

namespace {

// The first block of a pool is small (a question's few answers fit in
// it); each next one twice the last, up to this many characters.
constexpr std::size_t kFirstBlock = 256;
constexpr std::size_t kLargestBlock = 1 << 16;

// Each step can be undone, so different inputs keep different results while their bits spread into
// the low ones.
std::uint64_t Mix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

// Upper-case digits are refused on purpose: accepting them would give two different texts the same
// key.
int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The key of a lower-case UUID text; false, and key untouched, when the
// text is not one.
bool FromUuidText(QStringView attempt, AttemptKey &key)
{
    if (attempt.size() != 36)
        return false;
    std::uint64_t halves[2] = {0, 0};
    int digits = 0;
    for (qsizetype i = 0; i < attempt.size(); ++i) {
        const char16_t c = attempt[i].unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
            continue;
        }
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        // The 32 digits fill the halves in turn, 0 to 15 the first and 16 to 31 the second,
        // highest digit first.
        std::uint64_t &half = halves[digits / 16];
        half = (half << 4) | static_cast<std::uint64_t>(digit);
        ++digits;
    }
    key = {halves[0], halves[1], false};
    return true;
}

} // namespace

// Appends the characters to the last block, or to a new one when they do not fit; the rest of the
// old block stays unused. A text longer than the usual block size gets a block of exactly its
// length.
TextPool::Place TextPool::Store(QStringView text)
{
    const auto size = static_cast<std::size_t>(text.size());
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < size) {
        const std::size_t last = m_blocks.empty() ? kFirstBlock / 2 : m_blocks.back().capacity;
        Block block;
        block.capacity = std::max(std::min(last * 2, kLargestBlock), size);
        block.chars = std::make_unique<char16_t[]>(block.capacity);
        m_blocks.push_back(std::move(block));
    }
    Block &block = m_blocks.back();
    Place place{static_cast<std::uint32_t>(m_blocks.size() - 1), static_cast<std::uint32_t>(block.used),
                static_cast<std::uint32_t>(size)};
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (size > 0)
        std::memcpy(block.chars.get() + block.used, text.utf16(), size * sizeof(char16_t));
    block.used += size;
    return place;
}

QStringView TextPool::Text(std::uint32_t id) const
{
    const Place &place = m_places[id];
    return {m_blocks[place.block].chars.get() + place.offset, static_cast<qsizetype>(place.size)};
}

void TextPool::Grow()
{
    // The size stays a power of two, which the mask needs. Every slot is cleared and refilled
    // because a text's position depends on the mask.
    m_slots.assign(m_slots.empty() ? 64 : m_slots.size() * 2, 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint32_t id = 0; id < Size(); ++id) {
        std::size_t i = qHash(Text(id)) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = id + 1;
    }
}

std::uint32_t TextPool::Id(QStringView text, std::uint32_t limit)
{
    // Keeps at least a quarter of the slots free, so the probe below always ends at a match or a
    // free slot. With 64 slots, the table doubles once 48 texts are held.
    if ((m_places.size() + 1) * 4 > m_slots.size() * 3)
        Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = qHash(text) & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_slots[i];
        if (slot == 0) {
            // Tested only after the search has failed, so a text already held still gets its
            // number when the pool is full.
            if (m_places.size() >= limit)
                return limit;
            m_places.push_back(Store(text));
            // After the push, Size() is the new number plus 1, just what a slot stores.
            m_slots[i] = Size();
            return Size() - 1;
        }
        if (Text(slot - 1) == text)
            return slot - 1;
    }
}

std::uint64_t AttemptKey::Hash() const
{
    // Mixing low first makes the order of the halves count.
    return Mix(high ^ Mix(low + (pooled ? 0x9e3779b97f4a7c15ULL : 0)));
}

AttemptKey AttemptKeys::Key(QStringView attempt)
{
    AttemptKey key;
    // The pooled flag keeps text number 5 apart from a UUID whose halves are 5 and 0.
    if (!FromUuidText(attempt, key))
        key = {m_texts.Id(attempt), 0, true};
    return key;
}

} // namespace results
