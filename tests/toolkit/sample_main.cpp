// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A window with one control of every kind, for looking at the toolkit on a
// real screen.
#include "application.h"
#include "sample_layout.h"

#include <QBuffer>
#include <QPainter>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TSampleForm *form = nullptr;
    Application->Initialize();
    Application->CreateForm(form);

    QImage image(120, 80, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawRect(10, 10, 60, 30);
    painter.drawLine(40, 40, 40, 79);
    painter.end();
    form->Image1->Picture().Assign(sample::BitmapOf(image));
    for (const char *line : {"A1", "A5", "B2", "B6", "и ещё строка"})
        form->ListBox1->Items().Add(QString::fromUtf8(line));
    return Application->Run();
}
