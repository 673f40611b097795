// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The form's window on the page: a container element with the form's
// controls, placed at the layout's pixel positions where the viewport is at
// least as wide as the form and in one column in tab order where it is not
// (the column is the page's stylesheet, site/kelvora.css). The container and
// its controls are the form's markup (FormHtml.h), which the page may hold
// already (the site's index.html); the window takes it over. It hands the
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
#include <stdexcept>
#include <string>
#include <string_view>

#include "components/core/FormLayout.h"
#include "components/web/FormHtml.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

// The form's container that the page already holds (index.html has the
// main form's, made by the build from the same markup), if no form has
// taken it; 0 for none. Asked first, so that the markup is made only for a
// form that the page does not hold: not at the site's start.
// clang-format off
EM_JS(int, PageFormFind, (const char* name, int nameLength), {
    const kv = Module.kv;
    const container = document.getElementById(kv.FromUtf8(name, nameLength));
    return container && container.classList.contains('kv-form') && !container.kvForm ? kv.Add(container) : 0;
});
// clang-format on

// The form's container made from its markup, hidden until the form is
// shown.
// clang-format off
EM_JS(int, PageFormMake, (const char* html, int htmlLength), {
    const kv = Module.kv;
    const markup = document.createElement('template');
    markup.innerHTML = kv.FromUtf8(html, htmlLength);
    const container = markup.content.firstElementChild;
    container.hidden = true;
    (document.getElementById('kelvora') || document.body).appendChild(container);
    return kv.Add(container);
});
// clang-format on

// The form's listeners on its container. Key presses are caught on the way
// down (capture), before the control's own handling; a key that an input
// method is composing with is the input method's.
// clang-format off
EM_JS(void, PageFormListen, (int element, TForm::Impl * form, const char* caption, int captionLength), {
    const kv = Module.kv;
    const container = kv.Get(element);
    container.kvForm = form;
    container.addEventListener('keydown', event => {
        const impl = event.target.kvImpl;
        if (!impl || event.isComposing || event.keyCode == 229) {
            return;
        }
        const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
        const answer = _KelvoraWebKey(impl, event.keyCode, event.location, modifiers);
        if (answer != 0) {
            event.preventDefault();
        }
        if (answer == 1 && !event.target.readOnly) {
            kv.InsertText(event.target, '\n');
        }
    }, true);
    container.addEventListener('focusin', () => _KelvoraWebFocus(form));
    document.title = kv.FromUtf8(caption, captionLength);
});
// clang-format on

// The element of the form with the given id; 0 for none.
// clang-format off
EM_JS(int, PageFormElement, (int form, const char* id, int idLength), {
    const wanted = Module.kv.FromUtf8(id, idLength);
    const element = Array.prototype.find.call(Module.kv.Get(form).children, child => child.id == wanted);
    return element ? Module.kv.Add(element) : 0;
});
// clang-format on

// clang-format off
EM_JS(void, PageElementImpl, (int element, const TControl::Impl* impl),
    { Module.kv.Get(element).kvImpl = impl; });
// clang-format on

// clang-format off
EM_JS(void, PageFormShow, (int form), {
    const container = Module.kv.Get(form);
    container.hidden = false;
    container.inert = false;
});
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

int FormElement(TForm::Impl& form, std::string_view id)
{
    const int element
        = PageFormElement(WebForm(form).element, id.data(), static_cast<int>(id.size()));
    if (element == 0) {
        throw std::runtime_error("The page's form has no element " + std::string(id));
    }
    return element;
}

void SetElementImpl(int element, const TControl::Impl& impl)
{
    PageElementImpl(element, &impl);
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
    element = PageFormFind(layout.name.data(), static_cast<int>(layout.name.size()));
    if (element == 0) {
        const std::string html = FormHtml(layout);
        element = PageFormMake(html.data(), static_cast<int>(html.size()));
    }
    PageFormListen(element, this, layout.caption.data(), static_cast<int>(layout.caption.size()));
    // CSS pixels are the layout's own: 96 per inch, whatever the screen;
    // the browser scales them to the device.
    return { layout.pixelsPerInch, layout.textHeight };
}

// The markup has linked every label and named every box already.
void TWebForm::ControlsCreated() { }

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
        PageFormFocusFirst(element, first->GetImpl().Native().Focusable());
    }
}

} // namespace web

std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form)
{
    return std::make_unique<web::TWebForm>(form);
}

namespace web {

std::string TWebForm::Caption() const
{
    int length = 0;
    char* title = PageDocumentTitle(&length);
    return web::TakeText(title, length);
}

void TWebForm::RequestClose()
{
    web::RemoveElement(element);
    element = 0;
    Closing();
}

} // namespace web

} // namespace kelvora

// The page's events, into the layer.
extern "C" {

// A key pressed in a control: 0 lets the control have it, 1 has the memo
// insert a line break, 2 drops it.
EMSCRIPTEN_KEEPALIVE int KelvoraWebKey(
    kelvora::TControl::Impl* impl, int keyCode, int location, int modifiers)
{
    using kelvora::keys::TKeyAction;
    if (!impl->HasOwner()) {
        return 0;
    }
    kelvora::TControl& control = impl->Owner();
    const kelvora::TKey pressed = kelvora::web::KeyOf(keyCode, location);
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
