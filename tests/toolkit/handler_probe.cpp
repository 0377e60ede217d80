// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A click handler named as a layout row names it. With the window's own
// method it compiles; with a misspelt one (PROBE_MISSPELT) it must not
// (tst_toolkit_handler_names).
#include "sample_layout.h"

extern const ClickHandler kProbeHandler;
#ifndef PROBE_MISSPELT
const ClickHandler kProbeHandler = OnClick<&TOtherForm::Button1Click>;
#else
const ClickHandler kProbeHandler = OnClick<&TOtherForm::Button1Clik>;
#endif
