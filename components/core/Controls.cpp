// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of the controls: what a control is by its stored
// settings rather than by its native widget. The toolkit defines the rest
// (its text, lines, focus and placement) over its own widgets.
#include "components/Controls.h"

#include "components/core/FormLayout.h"

namespace kelvora {

const std::string& TControl::Name() const
{
    return settings_->name;
}

TLabel::TLabel(TForm& parent, const layout::TControlLayout& settings, std::unique_ptr<Impl>&& impl)
    : TControl(parent, settings, std::move(impl))
{
}

TEdit::TEdit(TForm& parent, const layout::TControlLayout& settings, std::unique_ptr<Impl>&& impl)
    : TControl(parent, settings, std::move(impl))
{
}

TMemo::TMemo(TForm& parent, const layout::TControlLayout& settings, std::unique_ptr<Impl>&& impl)
    : TControl(parent, settings, std::move(impl))
    , lines_(GetImpl())
{
}

TButton::TButton(
    TForm& parent, const layout::TControlLayout& settings, std::unique_ptr<Impl>&& impl)
    : TControl(parent, settings, std::move(impl))
{
}

bool TButton::Default() const
{
    return Settings().defaultButton;
}

} // namespace kelvora
