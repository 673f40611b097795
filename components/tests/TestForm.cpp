// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/tests/TestForm.h"

#include <algorithm>
#include <string>

#include "components/core/FormLayout.h"

namespace kelvora {

TTestForm::TTestForm(std::string_view layout)
{
    // The handlers are those that the layout names, read from it as the
    // form will read it.
    const layout::TFormLayout parsed = layout::ParseFormLayout(layout);
    std::vector<std::string> handlers { parsed.onActivate };
    for (const auto& shortCut : parsed.shortCuts) {
        handlers.push_back(shortCut.handler);
    }
    for (const auto& control : parsed.controls) {
        for (const auto& event : control->events) {
            handlers.push_back(event.handler);
        }
    }
    TFormBindings bindings;
    for (const std::string& handler : handlers) {
        if (handler.empty()) {
            continue;
        }
        bindings.Handler(handler, [this, handler](TObject* sender) {
            // Every sender but the form is one of its controls.
            events.push_back(handler + " "
                + (sender == this ? std::string("form") : static_cast<TControl*>(sender)->Name()));
        });
    }
    LoadLayout(layout, bindings);
}

std::ptrdiff_t TTestForm::Count(std::string_view event) const
{
    return std::count(events.begin(), events.end(), event);
}

} // namespace kelvora
