// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A click handler named as a layout row names it, PROBE_HANDLER being the
// method's name. Built with the window's own method it compiles; with a
// misspelt one it must not (tst_toolkit_handler_names).
#include "sample_layout.h"

extern const ClickHandler kProbeHandler;
const ClickHandler kProbeHandler = OnClick<&TOtherForm::PROBE_HANDLER>;
