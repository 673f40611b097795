// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The browser side of the component layer: the form's window as an element
// of the page, each control as a native element in it (<label>, <input>,
// <textarea>, <button>), and what every control class shares over its
// element. Only this folder includes it.
//
// The C++ side refers to an element by a number, its handle in the page's
// table (Dom.js); the page calls back into the exported functions of this
// folder with the address of the control's Impl. Texts cross as UTF-8 with
// their length, so that an embedded NUL survives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/Forms.h"
#include "components/core/ControlImpl.h"
#include "components/core/FormImpl.h"

namespace kelvora {

// A control's element; 0 is none.
// A control may be more than one element (a box inside a <label>): the
// placed element is the one that the form holds and places, the focus
// element the one that takes the focus, the keys and the accessible name.
struct TNativeControl {
    int element = 0; // placed
    int focusElement = 0; // 0: the placed element itself

    [[nodiscard]] int Focusable() const { return focusElement != 0 ? focusElement : element; }
};

namespace web {

// A string of the page's, as the page's ToUtf8 hands it over: the bytes and
// their length in one malloc'd buffer, which this takes and frees. A null
// buffer is the page's allocation that failed: std::bad_alloc, which the
// layer shows in the error box like any exception of a handler.
[[nodiscard]] std::string TakeText(char* bytes, int length);

// An element's text content, as a button's or a label's caption.
[[nodiscard]] std::string ElementText(int element);

// An input's or a textarea's value, as an edit's or a memo's text.
[[nodiscard]] std::string ElementValue(int element);

// The page's form: its container element, from the page or made from the
// form's markup (FormHtml.h), and the listeners that hand its keys and focus
// to the layer's rules.
struct TWebForm final : TForm::Impl {
    explicit TWebForm(TForm& form)
        : TForm::Impl(form)
    {
    }
    ~TWebForm() override;

    TScreenText BuildWindow(const layout::TFormLayout& layout) override;
    void ControlsCreated() override;
    [[nodiscard]] std::string Caption() const override;
    // A page cannot close its own tab: the form goes, and with the main
    // form the application, as on the desktop.
    void RequestClose() override;

    // Shows the form and puts the focus on the first control in tab order.
    void Show();

    // Whether control is the last (forward) or the first in tab order that
    // takes input: Tab there leaves the form for the rest of the page and
    // the browser, as a page's Tab does, rather than wrap around inside it,
    // which would keep the keyboard in the form for good.
    [[nodiscard]] bool IsTabEnd(const TControl& control, bool forward) const;

    int element = 0;
};

inline TWebForm& WebForm(TForm::Impl& form)
{
    return static_cast<TWebForm&>(form);
}
inline TWebForm& WebForm(const TForm& form)
{
    return static_cast<TWebForm&>(form.GetImpl());
}

// The handle of a control's element: the form's child with the control's
// name as id (FormHtml.h made it).
[[nodiscard]] int FormElement(TForm::Impl& form, std::string_view id);
// Gives the element the address of its control's Impl, for the page's events.
void SetElementImpl(int element, const TControl::Impl& impl);

// The primitives that every control has, over its element; each class's
// file derives its Impl from this.
template <class ClassImpl> class TElementControl : public ClassImpl {
public:
    explicit TElementControl(int element)
        : native_ { element }
    {
    }
    ~TElementControl() override;

    [[nodiscard]] TNativeControl& Native() override { return native_; }
    [[nodiscard]] const TNativeControl& Native() const override { return native_; }
    [[nodiscard]] rules::TBounds Bounds() const override;
    [[nodiscard]] bool Focused() const override;
    void SetFocus() override;
    [[nodiscard]] bool TakesInput() const override;
    // Focuses the focus element; a class whose text the entry selects
    // (Edit.cpp) does that too.
    void FocusByKeyboard(bool forward, keys::TEntrySelection selection) override;

    [[nodiscard]] int Element() const { return native_.element; }

private:
    TNativeControl native_;
};

// The same primitives as functions of an element, which the template
// forwards to.
[[nodiscard]] rules::TBounds ElementBounds(int element);
[[nodiscard]] bool ElementFocused(int element);
void FocusElement(int element);
[[nodiscard]] bool ElementTakesInput(int element);
void RemoveElement(int element);

template <class ClassImpl> TElementControl<ClassImpl>::~TElementControl()
{
    RemoveElement(native_.element);
}
template <class ClassImpl> rules::TBounds TElementControl<ClassImpl>::Bounds() const
{
    return ElementBounds(native_.element);
}
template <class ClassImpl> bool TElementControl<ClassImpl>::Focused() const
{
    return ElementFocused(native_.Focusable());
}
template <class ClassImpl> void TElementControl<ClassImpl>::SetFocus()
{
    FocusElement(native_.Focusable());
}
template <class ClassImpl> bool TElementControl<ClassImpl>::TakesInput() const
{
    return ElementTakesInput(native_.Focusable());
}
template <class ClassImpl>
void TElementControl<ClassImpl>::FocusByKeyboard(
    bool /*forward*/, keys::TEntrySelection /*selection*/)
{
    FocusElement(native_.Focusable());
}

// Keyboard.cpp: a key event's key by its keyCode and location, Other for
// one that the layer does not name; and back, what the browser's event of a
// key carries (key 0 for Other), for the test driver.
[[nodiscard]] TKey KeyOf(int keyCode, int location);
struct TWebKey {
    TKey key = TKey::Other;
    int keyCode = 0;
    int location = 0;
    std::string name; // KeyboardEvent.key without Shift
    std::string code;
    std::string text; // what it types, if anything
};
[[nodiscard]] TWebKey WebKeyOf(TKey key);

} // namespace web

} // namespace kelvora
