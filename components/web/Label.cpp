// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel over <label>: its caption as the element's text. The box that a
// label names (its AccessibleLabel) is linked by the window, which knows
// both.
#include <emscripten.h>

#include "components/core/FormLayout.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

// clang-format off
EM_JS(int, PageLabelCreate, (const char* caption, int length, bool autoSize), {
    const label = document.createElement('label');
    label.textContent = Module.kv.FromUtf8(caption, length);
    if (autoSize) {
        label.className = 'kv-autosize';
    }
    return Module.kv.Add(label);
});
// clang-format on

class TWebLabel final : public web::TElementControl<TLabel::Impl> {
public:
    using TElementControl::TElementControl;

    [[nodiscard]] std::string Caption() const override { return web::ElementText(Element()); }
};

} // namespace

std::unique_ptr<TLabel::Impl> TLabel::Impl::New(
    TForm::Impl& form, const layout::TLabelSettings& settings, const rules::TBounds& bounds)
{
    auto label = std::make_unique<TWebLabel>(PageLabelCreate(
        settings.caption.data(), static_cast<int>(settings.caption.size()), settings.autoSize));
    web::AddToForm(form, label->Element(), settings, bounds, *label);
    return label;
}

} // namespace kelvora
