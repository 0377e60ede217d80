// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "forms.h"

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "application.h"

namespace {

// The pupil's order; the first window is the main one.
// clang-format off
constexpr StoredForm kForms[] = {
    Stored<Form1>(),
    Stored<Form2>(),
    Stored<Form3>(),
    Stored<Form4>(),
    Stored<Form5>(),
    Stored<Form6>(),
    Stored<Form7>(),
    Stored<Form8>(),
    Stored<Form9>(),
    Stored<Form10>(),
    Stored<Form11>(),
};
// clang-format on

} // namespace

std::span<const FormLayout *const> FormOrder()
{
    static constexpr auto layouts = LayoutsOf(kForms);
    return layouts;
}

void CreateForms(TApplication &application)
{
    CreateAll(application, kForms);
}
