// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TButton over <button type="button">. The browser clicks it on a left
// click and on Space; Enter is the form's keyboard rules', which the window
// applies before the button sees the key. The default button is drawn as
// one.
#include <emscripten.h>

#include "components/core/FormLayout.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

// clang-format off
EM_JS(int, PageButtonCreate, (const char* caption, int length, bool isDefault), {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = Module.kv.FromUtf8(caption, length);
    if (isDefault) {
        button.className = 'kv-default';
    }
    return Module.kv.Add(button);
});
// clang-format on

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
    TForm::Impl& form, const layout::TButtonSettings& settings, const rules::TBounds& bounds)
{
    auto button = std::make_unique<TWebButton>(PageButtonCreate(settings.caption.data(),
        static_cast<int>(settings.caption.size()), settings.defaultButton));
    PageButtonListen(button->Element(), button.get());
    web::AddToForm(form, button->Element(), settings, bounds, *button);
    return button;
}

} // namespace kelvora

extern "C" {

EMSCRIPTEN_KEEPALIVE void KelvoraWebButtonClick(const kelvora::TButton::Impl* button)
{
    button->Clicked();
}

} // extern "C"
