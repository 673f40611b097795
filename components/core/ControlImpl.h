// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The toolkit's side of every control, TControl::Impl: the primitives that
// every control has, from which each class's Impl (its file in
// components/controls/) derives with only that class's own, which a toolkit
// implements in one file per class (components/<toolkit>/Edit.cpp and so
// on). The public methods are written once, over these; the events go the
// other way: the toolkit reports what happened to its native control
// (Clicked, DoubleClicked) and the class's reporter raises the public event
// through Application->Dispatch.
//
// A primitive does what it is told and decides nothing: which key clicks
// which button, where Tab goes and which class a control is are decided in
// components/core. Only the layer's own code includes this, and the class
// files of components/controls/, whose Impls derive from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/Form.h"
#include "components/core/Scaling.h"

namespace kelvora {

namespace keys {
// What entering a control by the keyboard does to its text (KeyRules.h,
// which needs the registry of classes, and so every class's file, first).
enum class TEntrySelection;
} // namespace keys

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

    // The public object over this; set when that is made.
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

} // namespace kelvora
