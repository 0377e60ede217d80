// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <functional>

class QWidget;

// What the toolkit asks of an X11 window system directly, where Qt offers no
// way. Under any other platform every call does nothing and answers Unknown.
namespace x11 {

// Asks the window system to leave window out of the taskbar, so that the
// program has one entry, its main window's. Only window managers that follow
// the freedesktop window-manager hints offer this. Call it before the window
// is first shown.
void KeepOffTaskbar(QWidget *window);

// Whether a window the program shows is still shown. Qt's visible flag says
// what the program last did; another client can unmap or destroy a window
// since, and the window manager then forgets it (it is withdrawn).
enum class NativeState {
    Unknown,   // not X11, or the window has no native window yet
    Shown,     // mapped
    Minimised, // unmapped by the window manager as minimised
    Withdrawn, // unmapped, and not by minimising
    Gone,      // destroyed by another client
};
NativeState StateOf(QWidget *window);

// Calls ended once the native window of window is destroyed by another
// client. The watch lasts as long as the application object.
void OnDestroyedFromOutside(QWidget *window, std::function<void()> ended);

} // namespace x11
