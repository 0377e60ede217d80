// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

class TApplication;

// Creates every window of the test, hidden, in the order the program keeps:
// Form1 first, which makes it the main window, and the result window Form11
// last. The main window is built at once, every other one, hidden, when it is
// first used. The program and its tests build their windows through this alone.
void CreateForms(TApplication &application);
