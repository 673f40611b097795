// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Binding a form's controls and events by name: the step after a toolkit has
// built the form from its layout, the same on every toolkit.
//
// These need a form (TForm), so they live apart from the pure layout code
// in FormLayout.h, whose tests link no toolkit.
#pragma once

#include <string>

#include "components/Forms.h"

namespace kelvora::layout {

// The handler that the bindings give the name, or an empty one for an empty
// name. Call CheckBindings (FormLayout.h) first: an unknown name is an
// ELayoutError.
[[nodiscard]] const TNotifyEvent& HandlerNamed(
    const TFormBindings& bindings, const std::string& name);

// Stores each of the form's controls in the field of its name. A field
// without a control of that name, or whose class does not fit the control's,
// is an ELayoutError.
void BindFields(const TFormBindings& bindings, const TForm& form);

} // namespace kelvora::layout
