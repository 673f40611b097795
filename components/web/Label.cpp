// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel over <label>: its caption as the element's text. The element, and
// its link to the box that it names (its AccessibleLabel), are the form's
// markup (FormHtml.h).
#include "components/core/FormLayout.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

class TWebLabel final : public web::TElementControl<TLabel::Impl> {
public:
    using TElementControl::TElementControl;

    [[nodiscard]] std::string Caption() const override { return web::ElementText(Element()); }
};

} // namespace

std::unique_ptr<TLabel::Impl> TLabel::Impl::New(
    TForm::Impl& form, const layout::TLabelSettings& settings, const rules::TBounds& /*bounds*/)
{
    auto label = std::make_unique<TWebLabel>(web::FormElement(form, settings.name));
    web::SetElementImpl(label->Element(), *label);
    return label;
}

} // namespace kelvora
