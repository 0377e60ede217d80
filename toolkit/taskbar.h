// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

class QWidget;

// Asks the window system to leave window out of the taskbar, so that the
// program has one entry, its main window's. Only X11 window managers that
// follow the freedesktop window-manager hints offer this; elsewhere it does
// nothing. Call it before the window is first shown.
void KeepOffTaskbar(QWidget *window);
