// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel over <label>: its caption as the element's text. The element, and
// its link to the box that it names (its AccessibleLabel), are its markup
// (ClassHtml, FormHtml.h), which the site's build writes into the page.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "components/core/FormLayout.h"
#include "components/web/FormHtml.h"
#include "components/web/WebImpl.h"

namespace kelvora::web {

// A <label>, its caption as its text, for the box that names it as its
// AccessibleLabel.
template <>
std::string ClassHtml<layout::TLabelClass>(
    const TControlMarkup& markup, const layout::TLabelSettings& label)
{
    std::string html = "<label" + markup.id + markup.focus;
    const auto& controls = markup.layout.controls;
    const auto named = std::find_if(controls.begin(), controls.end(),
        [&label](const std::unique_ptr<layout::TControlSettings>& other) {
            return other->accessibleLabel == label.name;
        });
    if (named != controls.end()) {
        html += Attribute("for", (*named)->name);
    }
    html += markup.ClassAttribute(label.autoSize ? "kv-autosize" : "");
    return html + Attribute("style", markup.style) + ">" + Escaped(label.caption) + "</label>";
}

} // namespace kelvora::web

// The site's build-time markup (FormHtml.h) compiles only the markup above;
// the page's element and its events follow.
#ifndef KELVORA_WEB_MARKUP_ONLY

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

#endif // KELVORA_WEB_MARKUP_ONLY
