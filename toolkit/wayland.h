// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

// What the toolkit asks of a Wayland connection directly, where Qt offers no
// way. Under any other platform every call does nothing.
namespace wayland {

// Waits until every thread of Qt's that reads the connection has read what
// it prepared to read, so that Qt's closing of the connection cannot hang
// (wayland.cpp says how it would). Called once the last window is gone and
// no more events are processed, right before the application object goes.
void SettleReadersBeforeClosing();

} // namespace wayland
