// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "analysis.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace teacher {

// A bar per question of the share of right answers (0 to 100 %), the
// question's name under its bar and its share above it, against an axis
// marked at 0, 50 and 100 %. The window draws it on screen and the printout
// on paper, so every size is taken from the painter's font rather than from
// pixels: the chart looks the same at 96 dpi and at 300. Grey bars with a
// black outline, so that it reads on a black and white printer too. The
// painter's pen, brush and font are as they were when it returns.
void PaintShareChart(QPainter &painter, const QRectF &area, const report::TestFigures &test);

// A share (0 to 1) in whole per cent, as the chart labels its bars and the
// tables beside it print it.
QString SharePercent(double share);

} // namespace teacher
