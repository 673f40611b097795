// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit over <input type="text">. The box keeps to one line on every way
// that text enters it: what is pasted, dropped, typed or committed by an
// input method is cut at its first line break (rules::SingleLineText) before
// the browser inserts it, which would otherwise drop the line breaks alone
// and join the lines; set text is cut the same way. The element is its
// markup (ClassHtml below), of the box's length limit and first line.
#include <emscripten.h>

#include <new>
#include <string>
#include <string_view>

#include "components/core/FormLayout.h"
#include "components/core/SingleLine.h"
#include "components/web/FormHtml.h"
#include "components/web/WebImpl.h"

namespace kelvora::web {

// An <input type="text"> of the box's length limit and first line.
template <>
std::string ClassHtml<layout::TEditClass>(
    const TControlMarkup& markup, const layout::TEditSettings& edit)
{
    std::string html = "<input type=\"text\"" + markup.id + markup.focus + markup.ClassAttribute()
        + " autocomplete=\"off\" spellcheck=\"false\""
        + Attribute("maxlength", std::to_string(rules::EditLengthLimit(edit.maxLength)))
        + Attribute("value", rules::SingleLineText(std::string_view(edit.text)));
    if (edit.readOnly) {
        html += " readonly";
    }
    return html + Attribute("style", markup.style) + ">";
}

} // namespace kelvora::web

// The site's build-time markup (FormHtml.h) compiles only the markup above;
// the page's element and its events follow.
#ifndef KELVORA_WEB_MARKUP_ONLY

namespace kelvora {
namespace {

// The box holds at most its maxlength of UTF-16 code units (the markup's,
// rules::EditLengthLimit; the browser keeps to it for what is typed, pasted
// or dropped). beforeinput carries the text of
// a typed character and of an input method's replacement; paste and drop are
// caught on their own events, which hold the clipboard's and the drag's text
// before the browser has stripped anything. A text set from outside, by any
// script, goes through the same cut: the box's value setter is this box's own.
// clang-format off
EM_JS(void, PageEditListen, (int element), {
    const kv = Module.kv;
    const edit = kv.Get(element);
    // The first line, of at most maxLength units: the first line of the
    // first maxLength units is the same, and the page never hands more than
    // that to the layer. Where the layer cannot have the memory for it, the
    // error box says so and nothing is kept.
    const cut = text => {
        const head = edit.maxLength >= 0 ? text.slice(0, edit.maxLength) : text;
        const units = _malloc(2 * head.length + 2);
        if (!units) {
            _KelvoraWebOutOfMemory();
            return "";
        }
        for (let i = 0; i < head.length; ++i) {
            HEAPU16[(units >> 1) + i] = head.charCodeAt(i);
        }
        const kept = _KelvoraWebSingleLineLength(units, head.length);
        _free(units);
        return head.slice(0, kept);
    };
    const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
    Object.defineProperty(edit, 'value', {
        configurable: true,
        get() { return value.get.call(this); },
        set(text) { value.set.call(this, cut(String(text))); },
    });
    const insertCut = (event, text) => {
        if (text == null || !event.cancelable) {
            return;
        }
        const kept = cut(text);
        if (kept.length != text.length) {
            event.preventDefault();
            if (kept.length > 0 && !edit.readOnly) {
                kv.InsertText(edit, kept);
            }
        }
    };
    edit.addEventListener('paste',
        event => insertCut(event, event.clipboardData && event.clipboardData.getData('text/plain')));
    edit.addEventListener('drop',
        event => insertCut(event, event.dataTransfer && event.dataTransfer.getData('text/plain')));
    edit.addEventListener('beforeinput',
        event => insertCut(event,
                    event.dataTransfer ? event.dataTransfer.getData('text/plain') : event.data));
    // An input method's text cannot be refused (its input events are not
    // cancelable), and Chromium keeps it with its line breaks made spaces
    // or dropped: once it is committed, the box is set to what it held when
    // the composition began, with the part before the first break in place
    // of the selection then.
    let before = null;
    edit.addEventListener('compositionstart', () => {
        before = { value: edit.value, start: edit.selectionStart, end: edit.selectionEnd };
    });
    edit.addEventListener('compositionend', event => {
        const text = event.data || "";
        const kept = cut(text);
        const began = before;
        before = null;
        if (began && kept.length != text.length) {
            // Once the input method has let go of the box.
            setTimeout(() => {
                edit.value = began.value.slice(0, began.start) + kept + began.value.slice(began.end);
                edit.setSelectionRange(began.start + kept.length, began.start + kept.length);
            }, 0);
        }
    });
});
// clang-format on

// clang-format off
EM_JS(void, PageEditSetText, (int element, const char* text, int length),
    { Module.kv.Get(element).value = Module.kv.FromUtf8(text, length); });
// clang-format on

// Tab entry, selection being a keys::TEntrySelection: the text as it was
// (0), the whole text selected (1), or the caret at its end (2).
// clang-format off
EM_JS(void, PageEditSelectOnEntry, (int element, int selection), {
    const edit = Module.kv.Get(element);
    if (selection == 1) {
        edit.select();
    } else if (selection == 2) {
        edit.setSelectionRange(edit.value.length, edit.value.length);
    }
});
// clang-format on

class TWebEdit final : public web::TElementControl<TEdit::Impl> {
public:
    using TElementControl::TElementControl;

    void FocusByKeyboard(bool forward, keys::TEntrySelection selection) override
    {
        TElementControl::FocusByKeyboard(forward, selection);
        static_assert(static_cast<int>(keys::TEntrySelection::SelectAll) == 1
            && static_cast<int>(keys::TEntrySelection::CaretAtEnd) == 2);
        PageEditSelectOnEntry(Element(), static_cast<int>(selection));
    }

    [[nodiscard]] std::string Text() const override { return web::ElementValue(Element()); }

    // The page's value setter cuts it to the box's one line and limit.
    void SetText(std::string_view text) override
    {
        const std::string_view kept = rules::SingleLineText(text);
        PageEditSetText(Element(), kept.data(), static_cast<int>(kept.size()));
    }
};

} // namespace

std::unique_ptr<TEdit::Impl> TEdit::Impl::New(
    TForm::Impl& form, const layout::TEditSettings& settings, const rules::TBounds& /*bounds*/)
{
    auto edit = std::make_unique<TWebEdit>(web::FormElement(form, settings.name));
    PageEditListen(edit->Element());
    web::SetElementImpl(edit->Element(), *edit);
    return edit;
}

} // namespace kelvora

extern "C" {

// The error box for a text that the page could not hand to the layer.
EMSCRIPTEN_KEEPALIVE void KelvoraWebOutOfMemory()
{
    kelvora::Application->ShowException(std::bad_alloc());
}

// How many UTF-16 code units of text an edit box keeps.
EMSCRIPTEN_KEEPALIVE int KelvoraWebSingleLineLength(const char16_t* text, int length)
{
    return static_cast<int>(
        kelvora::rules::SingleLineText(std::u16string_view(text, static_cast<std::size_t>(length)))
            .size());
}

} // extern "C"

#endif // KELVORA_WEB_MARKUP_ONLY
