// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/web/FormHtml.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "components/core/ControlClasses.h"
#include "components/core/SingleLine.h"

namespace kelvora::web {
namespace {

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

const char* ScrollBarOverflow(bool shown)
{
    return shown ? "scroll" : "auto";
}

// The class of a control's element, which the stylesheet selects by: the
// control class's name without its T, in lower case ("kv-edit"), and any
// further classes.
std::string ClassAttribute(const layout::TControlSettings& control, std::string_view more = {})
{
    std::string cssClass = "kv-";
    for (const char c : layout::ClassName(control.controlClass).substr(1)) {
        cssClass += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (!more.empty()) {
        cssClass += " " + std::string(more);
    }
    return Attribute("class", cssClass);
}

// One control's element. The wide layout's place goes in custom
// properties, which the stylesheet uses only there.
std::string ControlHtml(const layout::TFormLayout& layout, const layout::TControlSettings& control)
{
    std::string style = "--kv-left: " + std::to_string(control.left) + "px; --kv-top: "
        + std::to_string(control.top) + "px; --kv-width: " + std::to_string(control.width)
        + "px; --kv-height: " + std::to_string(control.height) + "px";
    std::string common = Attribute("id", control.name);
    if (!control.accessibleName.empty()) {
        common += Attribute("aria-label", control.accessibleName);
    }
    if (layout::TakesFocus(control.controlClass)) {
        common += Attribute("tabindex", control.tabStop ? "0" : "-1");
    }
    switch (control.controlClass) {
    case layout::TControlClass::Label: {
        const auto& label = layout::As<layout::TLabelSettings>(control);
        std::string html = "<label" + common;
        // The box that names this label as its AccessibleLabel.
        const auto named = std::find_if(layout.controls.begin(), layout.controls.end(),
            [&control](const std::unique_ptr<layout::TControlSettings>& other) {
                return other->accessibleLabel == control.name;
            });
        if (named != layout.controls.end()) {
            html += Attribute("for", (*named)->name);
        }
        html += ClassAttribute(control, label.autoSize ? "kv-autosize" : "");
        return html + Attribute("style", style) + ">" + Escaped(label.caption) + "</label>";
    }
    case layout::TControlClass::Edit: {
        const auto& edit = layout::As<layout::TEditSettings>(control);
        std::string html = "<input type=\"text\"" + common + ClassAttribute(control)
            + " autocomplete=\"off\" spellcheck=\"false\""
            + Attribute("maxlength", std::to_string(rules::EditLengthLimit(edit.maxLength)))
            + Attribute("value", rules::SingleLineText(std::string_view(edit.text)));
        if (edit.readOnly) {
            html += " readonly";
        }
        return html + Attribute("style", style) + ">";
    }
    case layout::TControlClass::Memo: {
        const auto& memo = layout::As<layout::TMemoSettings>(control);
        // ScrollBars: without a bar the text still scrolls with the caret
        // and the wheel.
        const bool horizontal = memo.scrollBars == layout::TScrollStyle::Horizontal
            || memo.scrollBars == layout::TScrollStyle::Both;
        const bool vertical = memo.scrollBars == layout::TScrollStyle::Vertical
            || memo.scrollBars == layout::TScrollStyle::Both;
        style += std::string("; overflow-x: ") + ScrollBarOverflow(horizontal)
            + "; overflow-y: " + ScrollBarOverflow(vertical);
        std::string html = "<textarea" + common + ClassAttribute(control) + " spellcheck=\"false\"";
        if (!memo.wordWrap) {
            html += " wrap=\"off\"";
        }
        if (memo.readOnly) {
            html += " readonly";
        }
        html += Attribute("style", style) + "></textarea>";
        if (memo.accessibleLive) {
            // Hidden from sight, after the box whose lines it reads out.
            html += "\n<div" + Attribute("id", control.name + "-live")
                + " class=\"kv-live kv-visually-hidden\" role=\"log\" aria-live=\"polite\""
                + Attribute("aria-label", control.accessibleName) + "></div>";
        }
        return html;
    }
    case layout::TControlClass::Button: {
        const auto& button = layout::As<layout::TButtonSettings>(control);
        std::string html = "<button type=\"button\"" + common
            + ClassAttribute(control, button.defaultButton ? "kv-default" : "");
        return html + Attribute("style", style) + ">" + Escaped(button.caption) + "</button>";
    }
    }
    return {};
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
