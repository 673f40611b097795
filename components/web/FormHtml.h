// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A form's page markup, made from its stored layout: the form's container
// with the stylesheet of its wide layout and every control as the native
// element that the web toolkit attaches to. The site's build writes it into
// index.html (site/FormPage.cpp), so that the form is on the page, drawn and
// styled, before any script runs; a form that the page does not hold yet is
// made from the same markup when it loads. No browser is needed to make it.
#pragma once

#include <string>

#include "components/core/FormLayout.h"

namespace kelvora::web {

// The container (div.kv-form, the form's name as id, inert until the
// program shows it) and in it, in the page's order, each control with its
// name as id. The page's order is the tab order, each box after the label
// that names it, and then what Tab does not reach: so the one-column layout
// of a narrow viewport, and a screen reader reading the page, meet the
// controls as Tab does. A memo with AccessibleLive is followed by its live
// region, id "<name>-live", named as the memo is.
[[nodiscard]] std::string FormHtml(const layout::TFormLayout& layout);

} // namespace kelvora::web
