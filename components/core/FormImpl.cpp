// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of TForm::Impl (FormImpl.h), the same on every toolkit:
// the keyboard rules (KeyRules.h) applied to a live form, the one place
// where a key clicks a button or moves the focus, the form's OnActivate
// when the focus enters it, and what closing it does.
#include "components/core/FormImpl.h"

#include <algorithm>

#include "components/Forms.h"
#include "components/core/ControlImpl.h"
#include "components/core/KeyRules.h"

namespace kelvora {
namespace {

// The form that the focus was last in: OnActivate is raised when it enters
// another. One per process, like the application object.
TForm* focusedForm = nullptr;

} // namespace

keys::TKeyAction TForm::Impl::ApplyKey(TControl& control, keys::TKey key, unsigned modifiers)
{
    const auto& shortCuts = Layout().shortCuts;
    for (std::size_t i = 0; i < shortCuts.size(); ++i) {
        if (keys::IsShortCut(shortCuts[i].shortCut, key, modifiers)) {
            Application->Dispatch(owner.shortCutHandlers_[i], &owner);
            return keys::TKeyAction::Swallow;
        }
    }
    const keys::TKeyAction action = keys::KeyAction(key, modifiers, control.Settings());
    const auto takesInput
        = [this](std::size_t index) { return Controls()[index]->GetImpl().TakesInput(); };
    switch (action) {
    case keys::TKeyAction::ClickDefault:
    case keys::TKeyAction::ClickCancel:
        if (const auto button = keys::ButtonFor(action, Layout(), IndexOf(control), takesInput)) {
            // ButtonFor gives only buttons.
            static_cast<const TButton&>(*Controls()[*button]).GetImpl().Clicked();
        }
        break;
    case keys::TKeyAction::FocusNext:
    case keys::TKeyAction::FocusPrevious: {
        const bool forward = action == keys::TKeyAction::FocusNext;
        if (const auto next
            = keys::NextInTabOrder(Layout(), IndexOf(control), forward, takesInput)) {
            TControl& entered = *Controls()[*next];
            entered.GetImpl().FocusByKeyboard(
                forward, keys::SelectionOnKeyboardEntry(entered.Settings()));
        }
        break;
    }
    case keys::TKeyAction::Pass:
    case keys::TKeyAction::LineBreak:
    case keys::TKeyAction::Swallow:
        break;
    }
    return action;
}

rules::TBounds TForm::Impl::BoundsAt(
    const layout::TControlSettings& settings, int scalingTextHeight) const
{
    return rules::ScaledBounds({ settings.left, settings.top, settings.width, settings.height },
        scalingTextHeight, Layout().textHeight);
}

TControl* TForm::Impl::FirstInTabOrder() const
{
    const auto first = keys::NextInTabOrder(Layout(), std::nullopt, true,
        [this](std::size_t index) { return Controls()[index]->GetImpl().TakesInput(); });
    return first ? Controls()[*first].get() : nullptr;
}

std::optional<std::size_t> TForm::Impl::IndexOf(const TControl& control) const
{
    const auto& controls = Controls();
    const auto found = std::find_if(
        controls.begin(), controls.end(), [&control](const std::unique_ptr<TControl>& candidate) {
            return candidate.get() == &control;
        });
    if (found == controls.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - controls.begin());
}

void TForm::Impl::FocusEntered()
{
    if (focusedForm == &owner) {
        return;
    }
    focusedForm = &owner;
    Application->Dispatch(owner.OnActivate, &owner);
}

TControl* TForm::Impl::ActiveControl() const
{
    for (const auto& control : Controls()) {
        if (control->Focused()) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::Impl::Closing()
{
    if (Application->MainForm() == &owner) {
        Application->Terminate();
    } else {
        HideWindow();
    }
}

void TForm::Impl::Forget()
{
    if (focusedForm == &owner) {
        focusedForm = nullptr;
    }
}

} // namespace kelvora
