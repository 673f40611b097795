// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The form's window on the page: a container element with the form's
// controls, placed at the layout's pixel positions where the viewport is at
// least as wide as the form and in one column in tab order where it is not
// (the column is the page's stylesheet, site/kelvora.css). It hands the
// keys pressed in its controls to the form's keyboard rules before the
// controls see them, and its focus to OnActivate; the document's title is
// the form's caption.
//
// What every control shares over its element is here too: its bounds, its
// focus, whether it takes input.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "components/core/FormLayout.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

// The form's container and its stylesheet. Key presses are caught on the
// way down (capture), before the control's own handling; a key that an
// input method is composing with is the input method's.
// clang-format off
EM_JS(int, PageFormBuild,
    (TForm::Impl * form, const char* name, int nameLength, const char* caption, int captionLength,
        const char* wideCss, int wideCssLength), {
    const kv = Module.kv;
    const container = document.createElement('div');
    container.className = 'kv-form';
    container.id = kv.FromUtf8(name, nameLength);
    container.hidden = true;
    const style = document.createElement('style');
    style.textContent = kv.FromUtf8(wideCss, wideCssLength);
    container.appendChild(style);
    container.addEventListener('keydown', event => {
        const impl = event.target.kvImpl;
        if (!impl || event.isComposing || event.keyCode == 229) {
            return;
        }
        const key = { Tab: 0, Enter: 1, Escape: 2 }[event.key] ?? 3;
        const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
        const answer = _KelvoraWebKey(impl, key, modifiers);
        if (answer != 0) {
            event.preventDefault();
        }
        if (answer == 1 && !event.target.readOnly) {
            kv.InsertText(event.target, '\n');
        }
    }, true);
    container.addEventListener('focusin', () => _KelvoraWebFocus(form));
    (document.getElementById('kelvora') || document.body).appendChild(container);
    document.title = kv.FromUtf8(caption, captionLength);
    return kv.Add(container);
});
// clang-format on

// clang-format off
EM_JS(void, PageFormAdd, (int form, int element, const TControl::Impl* impl, const char* id,
                              int idLength, int left, int top, int width, int height), {
    const control = Module.kv.Get(element);
    control.id = Module.kv.FromUtf8(id, idLength);
    control.kvImpl = impl;
    // The wide layout's place; the stylesheet uses it only there.
    control.style.setProperty('--kv-left', left + 'px');
    control.style.setProperty('--kv-top', top + 'px');
    control.style.setProperty('--kv-width', width + 'px');
    control.style.setProperty('--kv-height', height + 'px');
    Module.kv.Get(form).appendChild(control);
});
// clang-format on

// clang-format off
EM_JS(void, PageFormAppend, (int form, int element),
    { Module.kv.Get(form).appendChild(Module.kv.Get(element)); });
// clang-format on

// clang-format off
EM_JS(void, PageLabelFor, (int label, int control),
    { Module.kv.Get(label).htmlFor = Module.kv.Get(control).id; });
// clang-format on

// clang-format off
EM_JS(void, PageAccessibleName, (int element, const char* name, int length),
    { Module.kv.Get(element).setAttribute('aria-label', Module.kv.FromUtf8(name, length)); });
// clang-format on

// clang-format off
EM_JS(void, PageTabStop, (int element, bool tabStop),
    { Module.kv.Get(element).tabIndex = tabStop ? 0 : -1; });
// clang-format on

// clang-format off
EM_JS(void, PageFormShow, (int form), { Module.kv.Get(form).hidden = false; });
// clang-format on

// clang-format off
EM_JS(void, PageElementRemove, (int element), { Module.kv.Remove(element); });
// clang-format on

// clang-format off
EM_JS(char*, PageDocumentTitle, (int* length), { return Module.kv.ToUtf8(document.title, length); });
// clang-format on

// clang-format off
EM_JS(void, PageElementBounds, (int element, int* bounds), {
    const control = Module.kv.Get(element);
    const box = control.getBoundingClientRect();
    const form = control.parentElement.getBoundingClientRect();
    HEAP32[bounds >> 2] = Math.round(box.left - form.left);
    HEAP32[(bounds >> 2) + 1] = Math.round(box.top - form.top);
    HEAP32[(bounds >> 2) + 2] = Math.round(box.width);
    HEAP32[(bounds >> 2) + 3] = Math.round(box.height);
});
// clang-format on

// clang-format off
EM_JS(bool, PageElementFocused, (int element),
    { return document.activeElement === Module.kv.Get(element); });
// clang-format on

// clang-format off
EM_JS(void, PageElementFocus, (int element), { Module.kv.Get(element).focus(); });
// clang-format on

// The first focus of a form just shown, given in the next frame, before it
// is drawn: focus() lays the page out, which the frame does anyway, and so
// the page is ready for input before it. Nothing is focused if the focus
// got into the form meanwhile or the form has gone.
// clang-format off
EM_JS(void, PageFormFocusFirst, (int form, int element), {
    const container = Module.kv.Get(form);
    const control = Module.kv.Get(element);
    requestAnimationFrame(() => {
        if (control.isConnected && !container.contains(document.activeElement)) {
            control.focus();
        }
    });
});
// clang-format on

// Enabled and shown, decided from what the layer sets (disabled, and the
// hidden form) without asking for the page's boxes: getClientRects() would
// lay the page out, and the first focus asks this of every control before
// the page was ever laid out.
// clang-format off
EM_JS(bool, PageElementTakesInput, (int element), {
    const control = Module.kv.Get(element);
    return control.isConnected && !control.disabled && !control.closest('[hidden]');
});
// clang-format on

// Tab entry: the whole text selected, or the caret at its end.
// clang-format off
EM_JS(void, PageElementFocusByKeyboard, (int element, bool selectAll), {
    const control = Module.kv.Get(element);
    control.focus();
    if (control.select && control.tagName == 'INPUT') {
        if (selectAll) {
            control.select();
        } else {
            control.setSelectionRange(control.value.length, control.value.length);
        }
    }
});
// clang-format on

std::string CssFontFamily(const std::string& name)
{
    return "\"" + name + "\", sans-serif";
}

const char* CssColor(layout::TSystemColor color)
{
    // The page follows the system's colours, a dark scheme too, as the
    // desktop builds follow the desktop's.
    switch (color) {
    case layout::TSystemColor::BtnFace:
        return "ButtonFace";
    case layout::TSystemColor::Window:
        return "Field";
    case layout::TSystemColor::WindowText:
        return "CanvasText";
    case layout::TSystemColor::BtnText:
        return "ButtonText";
    }
    return "CanvasText";
}

// The wide layout: the form at its stored size, every control at its
// stored pixel position, in the form's own font, once the viewport is at
// least as wide as the form.
std::string WideCss(const layout::TFormLayout& layout)
{
    const std::string form = "#" + layout.name + ".kv-form";
    const std::string width = std::to_string(layout.width) + "px";
    const int fontPixels = std::abs(layout.font.height);
    std::string css = "@media (min-width: " + width + ") {\n";
    css += form + " { display: block; position: relative; padding: 0; width: " + width
        + "; height: " + std::to_string(layout.height)
        + "px; margin: " + (layout.position == layout::TPosition::ScreenCenter ? "0 auto" : "0")
        + "; font: " + (layout.font.italic ? "italic " : "") + (layout.font.bold ? "bold " : "")
        + std::to_string(fontPixels) + "px " + CssFontFamily(layout.font.name) + "; background: "
        + CssColor(layout.color) + "; color: " + CssColor(layout.font.color) + "; }\n";
    css += form
        + " > :not(style, .kv-live) { position: absolute; left: var(--kv-left); top: "
          "var(--kv-top); "
          "width: var(--kv-width); height: var(--kv-height); min-height: 0; margin: 0; "
          "padding: 1px 3px; box-sizing: border-box; "
          "font: inherit; }\n";
    css += form + " > label.kv-autosize { width: auto; height: auto; white-space: nowrap; }\n";
    css += "}\n";
    return css;
}

// clang-format off
EM_JS(char*, PageElementText, (int element, int* length),
    { return Module.kv.ToUtf8(Module.kv.Get(element).textContent, length); });
// clang-format on

// clang-format off
EM_JS(char*, PageElementValue, (int element, int* length),
    { return Module.kv.ToUtf8(Module.kv.Get(element).value, length); });
// clang-format on

} // namespace

namespace web {

std::string TakeText(char* bytes, int length)
{
    if (bytes == nullptr) {
        throw std::bad_alloc();
    }
    std::string text(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return text;
}

std::string ElementText(int element)
{
    int length = 0;
    char* text = PageElementText(element, &length);
    return TakeText(text, length);
}

std::string ElementValue(int element)
{
    int length = 0;
    char* text = PageElementValue(element, &length);
    return TakeText(text, length);
}

int AddToForm(TForm::Impl& form, int element, const layout::TControlSettings& settings,
    const rules::TBounds& bounds, const TControl::Impl& impl)
{
    PageFormAdd(WebForm(form).element, element, &impl, settings.name.data(),
        static_cast<int>(settings.name.size()), bounds.left, bounds.top, bounds.width,
        bounds.height);
    return element;
}

rules::TBounds ElementBounds(int element)
{
    int bounds[4] = {};
    PageElementBounds(element, bounds);
    return { bounds[0], bounds[1], bounds[2], bounds[3] };
}
bool ElementFocused(int element)
{
    return PageElementFocused(element);
}
void FocusElement(int element)
{
    PageElementFocus(element);
}
bool ElementTakesInput(int element)
{
    return PageElementTakesInput(element);
}
void FocusElementByKeyboard(int element, bool selectAll)
{
    PageElementFocusByKeyboard(element, selectAll);
}
void RemoveElement(int element)
{
    PageElementRemove(element);
}

TWebForm::~TWebForm()
{
    RemoveElement(element);
}

TForm::Impl::TScreenText TWebForm::BuildWindow(const layout::TFormLayout& layout)
{
    const std::string css = WideCss(layout);
    element = PageFormBuild(this, layout.name.data(), static_cast<int>(layout.name.size()),
        layout.caption.data(), static_cast<int>(layout.caption.size()), css.data(),
        static_cast<int>(css.size()));
    // CSS pixels are the layout's own: 96 per inch, whatever the screen;
    // the browser scales them to the device.
    return { layout.pixelsPerInch, layout.textHeight };
}

void TWebForm::ControlsCreated()
{
    auto elementOf = [this](const std::string& name) {
        return owner.FindControl(name)->GetImpl().Native().element;
    };
    for (const auto& control : Controls()) {
        const layout::TControlSettings& settings = control->Settings();
        const int box = control->GetImpl().Native().element;
        if (!settings.accessibleName.empty()) {
            PageAccessibleName(box, settings.accessibleName.data(),
                static_cast<int>(settings.accessibleName.size()));
        }
        if (!settings.accessibleLabel.empty()) {
            PageLabelFor(elementOf(settings.accessibleLabel), box);
        }
        if (layout::TakesFocus(settings.controlClass)) {
            PageTabStop(box, settings.tabStop);
        }
    }
    // The page's order is the tab order, each box after the label that
    // names it, and then what Tab does not reach: so the one-column layout
    // of a narrow viewport, and a screen reader reading the page, meet the
    // controls as Tab does.
    std::vector<const TControl*> placed;
    auto place = [this, &placed](const TControl* control) {
        if (std::find(placed.begin(), placed.end(), control) != placed.end()) {
            return;
        }
        placed.push_back(control);
        PageFormAppend(element, control->GetImpl().Native().element);
    };
    for (const auto* settings : layout::TabSequence(Layout())) {
        if (!settings->accessibleLabel.empty()) {
            place(owner.FindControl(settings->accessibleLabel));
        }
        place(owner.FindControl(settings->name));
    }
    for (const auto& control : Controls()) {
        place(control.get());
    }
}

bool TWebForm::IsTabEnd(const TControl& control, bool forward) const
{
    const auto sequence = layout::TabSequence(Layout());
    const auto at = std::find_if(
        sequence.begin(), sequence.end(), [&control](const layout::TControlSettings* settings) {
            return settings->name == control.Name();
        });
    if (at == sequence.end()) {
        return false;
    }
    const auto takesInput = [this](const layout::TControlSettings* settings) {
        return owner.FindControl(settings->name)->GetImpl().TakesInput();
    };
    return forward ? std::none_of(at + 1, sequence.end(), takesInput)
                   : std::none_of(sequence.begin(), at, takesInput);
}

void TWebForm::Show()
{
    PageFormShow(element);
    if (TControl* first = FirstInTabOrder(); first != nullptr && owner.ActiveControl() == nullptr) {
        PageFormFocusFirst(element, first->GetImpl().Native().element);
    }
}

} // namespace web

std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form)
{
    return std::make_unique<web::TWebForm>(form);
}

std::string TForm::Caption() const
{
    int length = 0;
    char* title = PageDocumentTitle(&length);
    return web::TakeText(title, length);
}

TControl* TForm::ActiveControl() const
{
    for (const auto& control : web::WebForm(*this).Controls()) {
        if (control->Focused()) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::Close()
{
    // A page cannot close its own tab; the form goes, and with the main form
    // the application, as on the desktop.
    web::RemoveElement(web::WebForm(*this).element);
    web::WebForm(*this).element = 0;
    if (Application->MainForm() == this) {
        Application->Terminate();
    }
}

} // namespace kelvora

// The page's events, into the layer.
extern "C" {

// A key pressed in a control: 0 lets the control have it, 1 has the memo
// insert a line break, 2 drops it.
EMSCRIPTEN_KEEPALIVE int KelvoraWebKey(kelvora::TControl::Impl* impl, int key, int modifiers)
{
    using kelvora::TKey;
    using kelvora::keys::TKeyAction;
    if (!impl->HasOwner()) {
        return 0;
    }
    kelvora::TControl& control = impl->Owner();
    const TKey pressed = key == 0 ? TKey::Tab
        : key == 1                ? TKey::Enter
        : key == 2                ? TKey::Escape
                                  : TKey::Other;
    unsigned held = kelvora::ssNone;
    held |= (modifiers & 1) != 0 ? kelvora::ssShift : 0U;
    held |= (modifiers & 2) != 0 ? kelvora::ssCtrl : 0U;
    held |= (modifiers & 4) != 0 ? kelvora::ssAlt : 0U;
    auto& form = kelvora::web::WebForm(control.Parent());
    const TKeyAction action = kelvora::keys::KeyAction(pressed, held, control.Settings());
    if ((action == TKeyAction::FocusNext || action == TKeyAction::FocusPrevious)
        && form.IsTabEnd(control, action == TKeyAction::FocusNext)) {
        return 0;
    }
    switch (form.ApplyKey(control, pressed, held)) {
    case TKeyAction::Pass:
        return 0;
    case TKeyAction::LineBreak:
        return 1;
    default:
        return 2;
    }
}

EMSCRIPTEN_KEEPALIVE void KelvoraWebFocus(kelvora::TForm::Impl* form)
{
    form->FocusEntered();
}

} // extern "C"
