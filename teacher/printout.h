// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "analysis.h"

#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPrinter;

// What the window shows, on paper: a title, the attempts table as it is
// sorted and filtered there, then per test the item analysis and its chart.
// A4 portrait (or what the printer dialog chose), the table's header again
// atop every page it goes on to, no row cut between two pages, a cell too
// long for its column wrapped onto a few lines and then elided, and the
// pages numbered. One routine paints it for both the PDF file and the
// printer, so that what is printed is what the file shows.
//
// The texts the printout adds itself (column heads of the analysis, the
// test's line, page numbers) are English in the source and translated in
// the context "teacher::Printout", as the window's are; the attempts'
// headers and cells come from the window already as it shows them.
namespace teacher {

struct Printout {
    QString title;
    // Under the title, a line each: the folder, the filters, the date made.
    QStringList notes;
    QStringList header;
    // In the order shown, a text per column.
    std::vector<QStringList> rows;
    std::vector<report::TestFigures> tests;
};

// Paints on a device whose painting has not begun, from its first page on.
// False when the device cannot be painted on (a file that cannot be written).
bool PaintPrintout(QPagedPaintDevice &device, const Printout &printout);

// A PDF at 300 dpi, A4 with 15 mm margins, titled with the printout's
// title. False, with the reason in why, when it cannot be written.
bool WritePdf(const QString &path, const Printout &printout, QString *why);

// On a printer the print dialog set up; its paper and margins are kept.
bool Print(QPrinter &printer, const Printout &printout);

} // namespace teacher
