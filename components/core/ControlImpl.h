// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The toolkit's side of each control class: one interface per class of
// Controls.h, each with only that class's primitives, which a toolkit
// implements in one file per class (components/<toolkit>/Edit.cpp and so
// on). The public methods are written once, in core/Controls.cpp, over
// these; the events go the other way: the toolkit reports what happened to
// its native control (Clicked, DoubleClicked) and the shared half raises the
// public event through Application->Dispatch.
//
// A primitive does what it is told and decides nothing: which key clicks
// which button, where Tab goes and which class a control is are decided in
// components/core. Only the layer's own code includes this.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/Controls.h"
#include "components/Forms.h"
#include "components/core/ControlClasses.h"
#include "components/core/KeyRules.h"
#include "components/core/Scaling.h"

namespace kelvora {

// What every control is on the toolkit: its widget, window or element, and
// the native hooks that the toolkit's window needs of any control. Each
// toolkit defines it; nothing in components/core looks inside.
struct TNativeControl;

struct TControl::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    virtual ~Impl() = default;

    [[nodiscard]] virtual TNativeControl& Native() = 0;
    [[nodiscard]] virtual const TNativeControl& Native() const = 0;

    // Where the control sits within the form's client area, in pixels.
    [[nodiscard]] virtual rules::TBounds Bounds() const = 0;
    [[nodiscard]] virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
    // Whether the control is enabled and visible now.
    [[nodiscard]] virtual bool TakesInput() const = 0;
    // Gives the control the focus as Tab (forward) or Shift+Tab does, and
    // then does to its text what selection says.
    virtual void FocusByKeyboard(bool forward, keys::TEntrySelection selection) = 0;
    // The text that the control shows: an edit box's or memo's text, a
    // label's or button's caption (UTF-8, line breaks CR LF).
    [[nodiscard]] virtual std::string ShownText() const = 0;

    // The object of Controls.h over this; set when that is made.
    [[nodiscard]] TControl& Owner() const { return *owner_; }
    [[nodiscard]] bool HasOwner() const { return owner_ != nullptr; }

protected:
    // Raises the owner's event (a member of its class, Class) through
    // Application->Dispatch; before the owner is made, nothing.
    template <class Class> void Raise(TNotifyEvent Class::*event) const
    {
        if (HasOwner()) {
            auto& control = static_cast<Class&>(Owner());
            Application->Dispatch(control.*event, &control);
        }
    }

private:
    friend class TControl;
    TControl* owner_ = nullptr;
};

// Each class's toolkit side is made by its New, which each toolkit defines
// beside the rest of the class (the registry, core/ControlClasses.h, calls
// it): the native control of settings at bounds (within the form's client
// area, scaled to the screen) in form's window, hidden with the window.

struct TLabel::Impl : TControl::Impl {
    [[nodiscard]] virtual std::string Caption() const = 0;

    [[nodiscard]] std::string ShownText() const final { return Caption(); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TLabelSettings& settings, const rules::TBounds& bounds);
};

struct TEdit::Impl : TControl::Impl {
    // UTF-8 in normalisation form C.
    [[nodiscard]] virtual std::string Text() const = 0;
    // Keeps what comes before the first CR or LF of text: an edit box has
    // one line however its text is set.
    virtual void SetText(std::string_view text) = 0;

    [[nodiscard]] std::string ShownText() const final { return Text(); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TEditSettings& settings, const rules::TBounds& bounds);
};

struct TMemo::Impl : TControl::Impl {
    // The whole text, UTF-8 in normalisation form C, line breaks CR LF.
    [[nodiscard]] virtual std::string Text() const = 0;
    // Lines.Add as TStrings describes it; returns the new line's index.
    virtual int Add(std::string_view line) = 0;
    virtual void Clear() = 0;

    [[nodiscard]] std::string ShownText() const final { return Text(); }

    // For the toolkit: a double click of the left button, after the memo's
    // own handling of it. Raises OnDblClick.
    void DoubleClicked() const { Raise(&TMemo::OnDblClick); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TMemoSettings& settings, const rules::TBounds& bounds);
};

struct TButton::Impl : TControl::Impl {
    [[nodiscard]] virtual std::string Caption() const = 0;

    [[nodiscard]] std::string ShownText() const final { return Caption(); }

    // For the toolkit: the native button was clicked (a left click or Space
    // while it has the focus). Raises OnClick.
    void Clicked() const { Raise(&TButton::OnClick); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TButtonSettings& settings, const rules::TBounds& bounds);
};

} // namespace kelvora
