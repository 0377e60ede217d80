// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>
#include <QStringList>

#include <span>

// Breaks a caption into lines at spaces, as a label with word wrap lays it
// out: each line takes whole words while it fits within width, the spaces
// after its last word not counted; a word wider than width stands alone on
// its line; the spaces at a break belong to neither line. advances holds the
// width of each character of text, in order (no kerning, as the stored label
// widths have none). An empty text is one empty line.
QStringList WrapText(const QString &text, std::span<const qreal> advances, qreal width);

// How far from its stored width a wrapped label may be laid out to come out
// in its stored number of lines (see WrapLabel).
inline constexpr qreal kWrapLeeway = 0.03;

// Lays out a label's caption with word wrap. The stored size of a wrapped
// label is the layout its caption got in the face it was designed with: its
// stored height says how many lines that face broke the caption into at the
// stored width. Our face's advances run up to a percent and a half wider or
// narrower over a line, so a break can fall a word earlier or later, and the
// label would take a line more (hidden under the control below it) or a line
// less than its window was laid out for. So the caption is wrapped at the
// stored width, and where that does not give the stored number of lines, at
// the nearest width within kWrapLeeway of it that does. Where no such width
// exists the caption no longer fits its stored size (it was changed after
// the layout was stored) and it is wrapped at the stored width as it stands.
QStringList WrapLabel(const QString &text, std::span<const qreal> advances, int storedWidth, int storedLines);
