// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "text.h"

#include <QStringEncoder>

namespace cp1251 {

std::optional<QByteArray> encode(const QString &text)
{
    // Stateless, and a character without a byte in the code page is an
    // error instead of a silent '?', which could otherwise match a typed '?'.
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

bool sameBytes(const QString &typed, const QString &expected)
{
    const auto a = encode(typed);
    const auto b = encode(expected);
    return a && b && *a == *b;
}

} // namespace cp1251
