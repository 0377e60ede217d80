// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// Compact keys for what a school's years of journals repeat: texts kept
// once each and referred to by number, and the runs' attempt ids as keys
// that two different ids never share.
namespace results {

// Each different text once, numbered from 0 in the order first met. The
// characters live in blocks that never move, so a text's view stays good
// while the pool lives; a text costs its UTF-16 and about 20 bytes.
class TextPool final {
public:
    // The text's number; once limit texts are held, a new one is not kept
    // and gets limit.
    std::uint32_t Id(QStringView text, std::uint32_t limit = UINT32_MAX);
    QStringView Text(std::uint32_t id) const;
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_places.size()); }

private:
    struct Place {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct Block {
        std::unique_ptr<char16_t[]> chars;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    Place Store(QStringView text);
    void Grow();

    std::vector<Block> m_blocks;
    std::vector<Place> m_places;
    // Open addressing: a text's number + 1, 0 for a free slot.
    std::vector<std::uint32_t> m_slots;
};

// An attempt id as a key. The programs write a UUID in lower-case hex
// (8-4-4-4-12), and such a text is kept as its 128 bits, which give the
// text back: two different ids are never one key, and no text is held.
// Any other text (a journal written by hand or by another version) is kept
// in a pool and keyed by its number there.
struct AttemptKey {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    // Set when high is the number of the text in the pool.
    bool pooled = false;

    friend bool operator==(const AttemptKey &, const AttemptKey &) = default;
    std::uint64_t Hash() const;
};

class AttemptKeys final {
public:
    AttemptKey Key(QStringView attempt);

private:
    TextPool m_texts;
};

} // namespace results
