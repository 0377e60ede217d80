// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "wrap.h"

#include <cmath>
#include <vector>

QStringList WrapText(const QString &text, std::span<const qreal> advances, qreal width)
{
    const qsizetype n = text.size();
    Q_ASSERT(static_cast<qsizetype>(advances.size()) == n);
    // Widths along the text, added up once: a line from a to b is
    // offsets[b] - offsets[a].
    std::vector<qreal> offsets(static_cast<std::size_t>(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i)
        offsets[static_cast<std::size_t>(i) + 1] =
            offsets[static_cast<std::size_t>(i)] + advances[static_cast<std::size_t>(i)];
    const auto span = [&offsets](qsizetype from, qsizetype to) {
        return offsets[static_cast<std::size_t>(to)] - offsets[static_cast<std::size_t>(from)];
    };

    QStringList lines;
    qsizetype start = 0;
    do {
        qsizetype lineEnd = -1;
        qsizetype pos = start;
        while (true) {
            qsizetype wordEnd = pos;
            while (wordEnd < n && text[wordEnd] == u' ')
                ++wordEnd;
            while (wordEnd < n && text[wordEnd] != u' ')
                ++wordEnd;
            if (span(start, wordEnd) > width && lineEnd >= 0)
                break;
            lineEnd = wordEnd;
            pos = wordEnd;
            if (wordEnd >= n)
                break;
        }
        lines << text.mid(start, lineEnd - start);
        start = lineEnd;
        while (start < n && text[start] == u' ')
            ++start;
    } while (start < n);
    return lines;
}

QStringList WrapLabel(const QString &text, std::span<const qreal> advances, int storedWidth, int storedLines)
{
    QStringList lines = WrapText(text, advances, storedWidth);
    const auto count = static_cast<qsizetype>(storedLines);
    if (lines.size() == count)
        return lines;
    // A wider label only ever has fewer lines, a narrower one more: search one
    // way (wider while there are too many lines, narrower while too few), a
    // quarter pixel at a time, which is finer than any two breaks lie apart.
    const qreal step = lines.size() > count ? 0.25 : -0.25;
    const qreal leeway = storedWidth * kWrapLeeway;
    for (qreal shift = step; std::abs(shift) <= leeway; shift += step) {
        QStringList tried = WrapText(text, advances, storedWidth + shift);
        if (tried.size() == count)
            return tried;
    }
    return lines;
}
