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

// The text as a reader sees it: without format characters (soft hyphens,
// zero-width spaces and joiners, byte-order marks: Unicode's category Cf),
// which draw nothing or nothing that belongs to the word, and with letters
// typed or pasted as a base and a combining mark joined into the one
// character they make (NFC), as the keyboard would have typed them.
QString asSeen(const QString &text);

// A typed answer against the expected text: equal code-page bytes of what
// the pupil sees. Case, spaces, look-alike letters and characters outside
// the code page still decide.
bool sameTyped(const QString &typed, const QString &expected);

} // namespace cp1251
