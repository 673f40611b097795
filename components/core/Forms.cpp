// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of TForm: a form made from its stored layout, the same on
// every toolkit. It reads and checks the layout, has the toolkit build the
// window and each control (FormImpl.h), binds the controls to the form's
// fields and their events to its handlers by name, and raises OnActivate.
#include "components/Forms.h"

#include <string>
#include <utility>

#include "components/core/ControlImpl.h"
#include "components/core/FormImpl.h"
#include "components/core/FormLayout.h"
#include "components/core/Scaling.h"

namespace kelvora {
namespace {

// The handler of that name, or an empty one for an empty name;
// CheckBindings has made sure that every name is known.
const TNotifyEvent& HandlerNamed(const TFormBindings& bindings, const std::string& name)
{
    static const TNotifyEvent none;
    for (const auto& [handlerName, handler] : bindings.Handlers()) {
        if (!name.empty() && handlerName == name) {
            return handler;
        }
    }
    return none;
}

// The object of the class that settings name, over its toolkit's Impl, each
// of its class's events bound to the handler that its section names: the
// registry's constructor. The toolkit raises each event through
// Application->Dispatch.
std::unique_ptr<TControl> NewControl(TForm& form, const layout::TControlSettings& settings,
    const rules::TBounds& bounds, const TFormBindings& bindings)
{
    std::unique_ptr<TControl> made;
    layout::ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        using Class = typename Entry::Class;
        if (settings.controlClass != Entry::id) {
            return false;
        }
        const auto& classSettings = layout::As<typename Entry::Settings>(settings);
        auto control = std::make_unique<Class>(
            form, classSettings, Class::Impl::New(form.GetImpl(), classSettings, bounds));
        for (const auto& event : Entry::events) {
            (*control).*event.member = HandlerNamed(bindings, settings.HandlerOf(event.name));
        }
        made = std::move(control);
        return true;
    });
    return made;
}

void BindFields(const TFormBindings& bindings, const TForm& form)
{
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

} // namespace

TForm::TForm()
    : impl_(NewFormImpl(*this))
{
}

TForm::~TForm()
{
    impl_->Forget();
}

const std::string& TForm::Name() const
{
    static const std::string none;
    return layout_ ? layout_->name : none;
}

std::string TForm::Caption() const
{
    return impl_->Caption();
}

TControl* TForm::ActiveControl() const
{
    return impl_->ActiveControl();
}

void TForm::Close()
{
    impl_->RequestClose();
}

TControl* TForm::FindControl(std::string_view name) const
{
    for (const auto& control : controls_) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::LoadLayout(std::string_view layoutText, const TFormBindings& bindings)
{
    auto layout = std::make_unique<const layout::TFormLayout>(layout::ParseFormLayout(layoutText));
    layout::CheckBindings(*layout, bindings);
    layout_ = std::move(layout);

    const Impl::TScreenText screen = impl_->BuildWindow(*layout_);
    // Controls are scaled only on a screen other than the layout's, by how
    // much the font's height grew there; a toolkit whose windows the system
    // does not scale scales the window's client area by the same ratio.
    const int textHeight = rules::ScalingTextHeight(
        layout_->pixelsPerInch, layout_->textHeight, screen.pixelsPerInch, screen.textHeight);
    for (const auto& settings : layout_->controls) {
        controls_.push_back(
            NewControl(*this, *settings, impl_->BoundsAt(*settings, textHeight), bindings));
    }
    OnActivate = HandlerNamed(bindings, layout_->onActivate);
    for (const auto& shortCut : layout_->shortCuts) {
        shortCutHandlers_.push_back(HandlerNamed(bindings, shortCut.handler));
    }

    impl_->ControlsCreated();
    BindFields(bindings, *this);
}

} // namespace kelvora
