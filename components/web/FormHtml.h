// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A form's page markup, made from its stored layout: the form's container
// with the stylesheet of its wide layout and every control as the native
// element that the web toolkit attaches to. The site's build writes it into
// index.html (site/FormPage.cpp), so that the form is on the page, drawn and
// styled, before any script runs; a form that the page does not hold yet is
// made from the same markup when it loads. No browser is needed to make it.
//
// Each control's elements are its class's own: the class's file
// (web/<Class>.cpp) defines its ClassHtml beside the rest of the class, and
// FormHtml finds it through the registry of classes (the build declares each
// class's ClassHtml for it in the generated ClassHtml.h).
#pragma once

#include <string>
#include <string_view>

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

// Text as the content of an element or the value of a quoted attribute.
[[nodiscard]] std::string Escaped(std::string_view text);
// name="value", with a space before it and the value escaped.
[[nodiscard]] std::string Attribute(std::string_view name, std::string_view value);

// What every control's markup shares, for its class's ClassHtml.
struct TControlMarkup {
    // The form, for what a control's element says of another control.
    const layout::TFormLayout& layout;
    // The placed element's id attribute: the control's name, by which the
    // layer finds the element (a child of the form's container).
    std::string id;
    // The attributes of the element that takes the focus, the placed one or
    // one inside it: aria-label and tabindex.
    std::string focus;
    // The style attribute's value of the placed element: the wide layout's
    // place, in custom properties.
    std::string style;
    // The placed element's class ("kv-edit"), which the stylesheet selects by.
    std::string cssClass;

    // The class attribute of the placed element, with further classes.
    [[nodiscard]] std::string ClassAttribute(std::string_view more = {}) const;
};

// The elements of one control of the class of Entry (its entry in
// core/ControlClasses.h), with markup's attributes; each class's file
// defines its own.
template <class Entry>
[[nodiscard]] std::string ClassHtml(
    const TControlMarkup& markup, const typename Entry::Settings& settings);

} // namespace kelvora::web
