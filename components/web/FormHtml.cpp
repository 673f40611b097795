// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/web/FormHtml.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/core/ControlClasses.h"
#include "components/web/ClassHtml.h"

namespace kelvora::web {

// Text as the content of an element or the value of a quoted attribute.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + Escaped(value) + "\"";
}

std::string TControlMarkup::ClassAttribute(std::string_view more) const
{
    return Attribute("class", more.empty() ? cssClass : cssClass + " " + std::string(more));
}

namespace {

// A font's name as a CSS string, in a <style> element: no quote, backslash
// or "<" of the name can end either.
std::string CssFontFamily(std::string_view name)
{
    std::string family = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\' || c == '<') {
            family += "\\" + std::to_string(static_cast<unsigned char>(c)) + " ";
        } else {
            family += c;
        }
    }
    return family + "\", sans-serif";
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
// least as wide as the form and the pointer, if there is one, is fine and
// hovers (a mouse's). A finger or any other coarse pointer, on a touch
// screen of any width, gets the page's column, whose text and targets are
// large enough for it; a keyboard alone (a headless browser too) has no
// use for large targets.
std::string WideCss(const layout::TFormLayout& layout)
{
    const std::string form = "#" + layout.name + ".kv-form";
    const std::string width = std::to_string(layout.width) + "px";
    const int fontPixels = std::abs(layout.font.height);
    const std::string wide = "(min-width: " + width + ")";
    std::string css = "@media " + wide + " and (hover: hover) and (pointer: fine), " + wide
        + " and (pointer: none) {\n";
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
    // A label is as high as its stored line, whatever the font's own line
    // height: the fallback for the layout's font differs from system to
    // system, and a taller line would run into the box below.
    css += form
        + " > .kv-label.kv-autosize { width: auto; padding: 0; line-height: var(--kv-height); "
          "white-space: nowrap; }\n";
    css += "}\n";
    return css;
}

// The class of a control's element, which the stylesheet selects by: the
// control class's name without its T, in lower case ("kv-edit").
std::string CssClass(const layout::TControlSettings& control)
{
    std::string cssClass = "kv-";
    for (const char c : layout::ClassName(control.controlClass).substr(1)) {
        cssClass += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return cssClass;
}

// One control's element, as its class's file writes it. The wide layout's
// place goes in custom properties, which the stylesheet uses only there.
std::string ControlHtml(const layout::TFormLayout& layout, const layout::TControlSettings& control)
{
    std::string focus;
    if (!control.accessibleName.empty()) {
        focus += Attribute("aria-label", control.accessibleName);
    }
    if (layout::TakesFocus(control.controlClass)) {
        focus += Attribute("tabindex", control.tabStop ? "0" : "-1");
    }
    const TControlMarkup markup { layout, Attribute("id", control.name), std::move(focus),
        "--kv-left: " + std::to_string(control.left) + "px; --kv-top: "
            + std::to_string(control.top) + "px; --kv-width: " + std::to_string(control.width)
            + "px; --kv-height: " + std::to_string(control.height) + "px",
        CssClass(control) };
    std::string html;
    layout::ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        if (control.controlClass != Entry::id) {
            return false;
        }
        html = ClassHtml<Entry>(markup, layout::As<typename Entry::Settings>(control));
        return true;
    });
    return html;
}

} // namespace

std::string FormHtml(const layout::TFormLayout& layout)
{
    std::vector<const layout::TControlSettings*> order;
    auto place = [&layout, &order](std::string_view name) {
        const auto control = std::find_if(layout.controls.begin(), layout.controls.end(),
            [name](const std::unique_ptr<layout::TControlSettings>& settings) {
                return settings->name == name;
            });
        if (control != layout.controls.end()
            && std::find(order.begin(), order.end(), control->get()) == order.end()) {
            order.push_back(control->get());
        }
    };
    for (const auto* settings : layout::TabSequence(layout)) {
        if (!settings->accessibleLabel.empty()) {
            place(settings->accessibleLabel);
        }
        place(settings->name);
    }
    for (const auto& settings : layout.controls) {
        place(settings->name);
    }
    std::string html = "<div class=\"kv-form\"" + Attribute("id", layout.name)
        + " inert>\n<style>\n" + WideCss(layout) + "</style>\n";
    for (const auto* settings : order) {
        html += ControlHtml(layout, *settings) + "\n";
    }
    return html + "</div>";
}

} // namespace kelvora::web
