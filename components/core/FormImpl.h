// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The toolkit's side of a form, TForm::Impl: the base from which each
// toolkit derives its form, with the hooks through which the shared half of
// TForm (core/Forms.cpp) builds the window, and the shared answers to the
// toolkit's keyboard and focus events.
//
// A toolkit implements the hooks with native calls and makes no decision of
// its own: which control a key clicks or focuses is ApplyKey's; the controls
// themselves are made by the registry (ControlClasses.h), each by its own
// class's toolkit file. Only the layer's own code includes this.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/Forms.h"
#include "components/core/FormLayout.h"
#include "components/core/KeyRules.h"
#include "components/core/Scaling.h"

namespace kelvora {

struct TForm::Impl {
    explicit Impl(TForm& form)
        : owner(form)
    {
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    virtual ~Impl() = default;

    // The screen as the window's build found it: its pixels per inch and
    // the height of the form's font there.
    struct TScreenText {
        int pixelsPerInch = 96;
        int textHeight = 13;
    };

    // Hooks, called in this order while the form loads its layout, with
    // each control's Impl::New (ControlImpl.h) between the two.
    // Makes the form's window, hidden, with the form's own settings.
    virtual TScreenText BuildWindow(const layout::TFormLayout& layout) = 0;
    // Called once every control exists and is bound: what a toolkit sets up
    // across controls, such as a label naming an edit box.
    virtual void ControlsCreated() = 0;

    // The primitives of the public TForm, which core/Forms.cpp forwards to.
    // The window's title.
    [[nodiscard]] virtual std::string Caption() const = 0;
    // The control that has the focus within the window, or nullptr; by
    // default the one whose Focused says so.
    [[nodiscard]] virtual TControl* ActiveControl() const;
    // Asks the window to close, as its close button does; the toolkit then
    // calls Closing, as it does for the close button.
    virtual void RequestClose() = 0;
    // Hides the window of a form that closed but is not the main one, where
    // the closing itself has not hidden it.
    virtual void HideWindow() { }

    // The shared half, for the toolkit's events.
    // Applies the form's shortcuts and then the keyboard rules to key with
    // modifiers (TShiftState bits) in control: runs the shortcut's handler
    // (and returns Swallow), or clicks the button or moves the focus that
    // KeyAction asks for, and returns the action. The toolkit then lets the control have the key
    // (Pass), has the memo insert a line break (LineBreak), or drops it.
    keys::TKeyAction ApplyKey(TControl& control, keys::TKey key, unsigned modifiers);
    // Where the control of settings sits once the form's font measures
    // scalingTextHeight (rules::ScalingTextHeight): the layout's placement
    // scaled by it, at creation and whenever the screen changes.
    [[nodiscard]] rules::TBounds BoundsAt(
        const layout::TControlSettings& settings, int scalingTextHeight) const;
    // The first control in tab order that can take input, or nullptr.
    [[nodiscard]] TControl* FirstInTabOrder() const;
    // Raises OnActivate when the focus enters this form while another form
    // of the application, or none, had it. A message box, another
    // application or a minimised window is no form and changes nothing.
    void FocusEntered();
    // Called as the form is destroyed: the focus was last in no form.
    void Forget();
    // The window is closing (its close button, Alt+F4, RequestClose).
    // Nothing refuses it: closing the main form ends the application, and
    // another form's window is hidden.
    void Closing();

    [[nodiscard]] const layout::TFormLayout& Layout() const { return *owner.layout_; }
    // In the layout's order of creation.
    [[nodiscard]] const std::vector<std::unique_ptr<TControl>>& Controls() const
    {
        return owner.controls_;
    }

    TForm& owner;

private:
    [[nodiscard]] std::optional<std::size_t> IndexOf(const TControl& control) const;
};

// Makes the toolkit's side of form; each toolkit defines it.
[[nodiscard]] std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form);

} // namespace kelvora
