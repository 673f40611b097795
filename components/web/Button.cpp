// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TButton over <button type="button">. The browser clicks it on a left
// click and on Space; Enter is the form's keyboard rules', which the window
// applies before the button sees the key. The element, the default button
// drawn as one, is its markup (ClassHtml below).
#include <emscripten.h>

#include <string>

#include "components/core/FormLayout.h"
#include "components/web/FormHtml.h"
#include "components/web/WebImpl.h"

namespace kelvora::web {

// A <button type="button">, the default button drawn as one.
template <>
std::string ClassHtml<layout::TButtonClass>(
    const TControlMarkup& markup, const layout::TButtonSettings& button)
{
    return "<button type=\"button\"" + markup.id + markup.focus
        + markup.ClassAttribute(button.defaultButton ? "kv-default" : "")
        + Attribute("style", markup.style) + ">" + Escaped(button.caption) + "</button>";
}

} // namespace kelvora::web

// The site's build-time markup (FormHtml.h) compiles only the markup above;
// the page's element and its events follow.
#ifndef KELVORA_WEB_MARKUP_ONLY

namespace kelvora {
namespace {

// clang-format off
EM_JS(void, PageButtonListen, (int element, const TButton::Impl* impl),
    { Module.kv.Get(element).addEventListener('click', () => _KelvoraWebButtonClick(impl)); });
// clang-format on

class TWebButton final : public web::TElementControl<TButton::Impl> {
public:
    using TElementControl::TElementControl;

    [[nodiscard]] std::string Caption() const override { return web::ElementText(Element()); }
};

} // namespace

std::unique_ptr<TButton::Impl> TButton::Impl::New(
    TForm::Impl& form, const layout::TButtonSettings& settings, const rules::TBounds& /*bounds*/)
{
    auto button = std::make_unique<TWebButton>(web::FormElement(form, settings.name));
    PageButtonListen(button->Element(), button.get());
    web::SetElementImpl(button->Element(), *button);
    return button;
}

} // namespace kelvora

extern "C" {

EMSCRIPTEN_KEEPALIVE void KelvoraWebButtonClick(const kelvora::TButton::Impl* button)
{
    button->Clicked();
}

} // extern "C"

#endif // KELVORA_WEB_MARKUP_ONLY
