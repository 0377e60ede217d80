// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "cp1251.h"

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

QString asSeen(const QString &text)
{
    QString seen;
    seen.reserve(text.size());
    // By code point, so that a format character beyond the first plane
    // (the tag characters) goes whole. Format characters go first: one
    // between a letter and its mark would keep them from joining.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        if (QChar::category(code) != QChar::Other_Format) {
            seen.append(text.at(i));
            if (pair)
                seen.append(text.at(i + 1));
        }
        if (pair)
            ++i;
    }
    return seen.normalized(QString::NormalizationForm_C);
}

bool sameTyped(const QString &typed, const QString &expected)
{
    return sameBytes(asSeen(typed), asSeen(expected));
}

} // namespace cp1251
