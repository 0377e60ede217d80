// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every text the programs show or compare lives in the Windows Cyrillic code
// page. Qt holds text as Unicode, so comparisons go through the code-page
// bytes: Latin and Cyrillic look-alikes differ, and a character the code page
// cannot hold has no bytes at all and so matches nothing.
namespace cp1251 {

// The code-page bytes of text, or nothing when some character has no byte.
std::optional<QByteArray> encode(const QString &text);

// True when both texts encode and their bytes are equal.
bool sameBytes(const QString &typed, const QString &expected);

} // namespace cp1251
