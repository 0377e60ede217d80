// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace results {

namespace {

constexpr qint64 kChunk = 1 << 20;
// A record is a few kilobytes; a "line" far longer is a damaged file (zeros
// after a power cut), skipped without holding it all.
constexpr qint64 kLongestLine = 1 << 20;

std::uint64_t RecordHash(const AttemptKey &key, std::int32_t press)
{
    return key.Hash() + static_cast<std::uint32_t>(press) * 0x9e3779b97f4a7c15ULL;
}

} // namespace

QStringList JournalFiles(const QStringList &paths, std::vector<ReadProblem> &problems)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir dir(path);
            for (const QString &name : dir.entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name))
                files << dir.filePath(name);
        } else if (info.exists()) {
            files << path;
        } else {
            problems.push_back({path, 0, QStringLiteral("no such file or folder")});
        }
    }
    return files;
}

bool SeenRecords::Insert(QStringView attempt, int press)
{
    if ((m_size + 1) * 4 > static_cast<qint64>(m_slots.size()) * 3)
        Grow();
    const AttemptKey key = m_keys.Key(attempt);
    const std::uint32_t state = key.pooled ? 2 : 1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = RecordHash(key, press) & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.state == 0) {
            slot = {key.high, key.low, press, state};
            ++m_size;
            return true;
        }
        if (slot.state == state && slot.high == key.high && slot.low == key.low && slot.press == press)
            return false;
    }
}

void SeenRecords::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.state == 0)
            continue;
        const AttemptKey key{slot.high, slot.low, slot.state == 2};
        std::size_t i = RecordHash(key, slot.press) & mask;
        while (m_slots[i].state != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

JournalReader::JournalReader(RecordSink records, ProblemSink problems)
    : m_records(std::move(records)), m_problems(std::move(problems))
{
}

void JournalReader::ReadFiles(const QStringList &files)
{
    for (const QString &file : files)
        ReadFile(file);
}

bool JournalReader::ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_problems({path, 0, QStringLiteral("cannot read: %1").arg(file.errorString())});
        return false;
    }
    QByteArray carry;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 number = 0;
    bool skippingLong = false;
    while (true) {
        const qint64 size = file.read(chunk.data(), kChunk);
        if (size < 0) {
            m_problems({path, number + 1, QStringLiteral("cannot read on: %1").arg(file.errorString())});
            return false;
        }
        if (size == 0)
            break;
        m_bytes += size;
        const QByteArrayView data(chunk.constData(), size);
        qsizetype start = 0;
        while (true) {
            const qsizetype end = data.indexOf('\n', start);
            if (end < 0) {
                if (!skippingLong)
                    carry.append(data.sliced(start));
                if (carry.size() > kLongestLine) {
                    carry.clear();
                    skippingLong = true;
                }
                break;
            }
            ++number;
            if (skippingLong) {
                skippingLong = false;
                ++m_damaged;
                m_problems({path, number, QStringLiteral("a line longer than any record")});
            } else if (carry.isEmpty()) {
                TakeLine(path, number, data.sliced(start, end - start));
            } else {
                carry.append(data.sliced(start, end - start));
                TakeLine(path, number, carry);
                carry.clear();
            }
            start = end + 1;
        }
    }
    if (skippingLong || !carry.isEmpty()) {
        ++number;
        ++m_damaged;
        m_problems({path, number, QStringLiteral("the last line is cut short (no end of line)")});
    }
    return true;
}

void JournalReader::TakeLine(const QString &path, qint64 number, QByteArrayView line)
{
    ++m_lines;
    if (line.trimmed().isEmpty())
        return;
    QString why;
    std::optional<Record> record = FromJsonLine(line, &why);
    if (!record) {
        ++m_damaged;
        m_problems({path, number, why});
        return;
    }
    if (m_deduplicate && !m_seen.Insert(record->attempt, record->press)) {
        ++m_duplicates;
        return;
    }
    m_records(std::move(*record));
}

} // namespace results
