// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The yardstick: a bare Qt Widgets program showing one window with a label.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(474, 254);
    auto *label = new QLabel(QStringLiteral("Form1"), &window);
    label->move(16, 8);
    window.show();
    return QApplication::exec();
}
