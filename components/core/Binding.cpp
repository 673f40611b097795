// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Binding.h"

namespace kelvora::layout {

// The result refers into bindings, or to the static empty handler, so it stays valid only while
// bindings does; assigning it to an event makes a copy.
const TNotifyEvent& HandlerNamed(const TFormBindings& bindings, const std::string& name)
{
    static const TNotifyEvent none;
    if (name.empty()) {
        return none;
    }
    // The first match wins when two handlers share a name.
    for (const auto& [handlerName, handler] : bindings.Handlers()) {
        if (handlerName == name) {
            return handler;
        }
    }
    throw ELayoutError("layout: the form has no handler " + name);
}

void BindFields(const TFormBindings& bindings, const TForm& form)
{
    // Goes by fields, not controls, so a control without a field passes unnoticed here. A throw
    // leaves the fields before it already set.
    for (const auto& field : bindings.Fields()) {
        TControl* control = form.FindControl(field.name);
        if (control == nullptr) {
            throw ELayoutError("layout: the form's field " + field.name + " has no control");
        }
        if (!field.bind(control)) {
            throw ELayoutError("layout: the class of " + field.name + " does not fit its field");
        }
    }
}

} // namespace kelvora::layout
