// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <span>

class TApplication;
struct FormLayout;

// The windows of the test in the order the program creates them, which is
// the order the pupil meets them: Form1 first, which makes it the main
// window, and the result window Form11 last. Each is given by its stored
// layout (its name, title and controls). Written here once; the program's
// windows, its tests and the facts the runners read all follow it.
std::span<const FormLayout *const> FormOrder();

// Creates every window of the test, hidden, in FormOrder: the main window is
// built at once, the result window with the first showing, every other one
// when it is first used. The program and its tests build their windows
// through this alone.
void CreateForms(TApplication &application);
