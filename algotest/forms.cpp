// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "forms.h"

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "application.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace {

struct StoredForm {
    const FormLayout *layout;
    void (*create)(TApplication &application);
};

// A window by the variable the program keeps it in: its class's layout, and
// the creation that points the variable at it.
template <auto &Variable> constexpr StoredForm Stored()
{
    using Form = typename std::remove_reference_t<decltype(Variable)>::element_type;
    return {&Form::Layout, [](TApplication &application) { application.CreateForm(Variable); }};
}

// The pupil's order; the first window is the main one.
// clang-format off
const StoredForm kForms[] = {
    Stored<Form1>(),
    Stored<Form2>(),
    Stored<Form3>(),
    Stored<Form4>(),
    Stored<Form5>(),
    Stored<Form6>(),
    Stored<Form7>(),
    Stored<Form10>(),
    Stored<Form11>(),
    Stored<Form12>(),
    Stored<Form13>(),
    Stored<Form8>(),
};
// clang-format on

} // namespace

std::span<const FormLayout *const> FormOrder()
{
    static const auto layouts = [] {
        std::array<const FormLayout *, std::size(kForms)> order{};
        std::ranges::transform(kForms, order.begin(), &StoredForm::layout);
        return order;
    }();
    return layouts;
}

void CreateForms(TApplication &application)
{
    for (const StoredForm &form : kForms)
        form.create(application);
}
