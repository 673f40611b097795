// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/FormLayout.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "components/Forms.h"
#include "components/core/LayoutText.h"

namespace kelvora::layout {
namespace {

[[noreturn]] void Fail(const std::string& object, const TSetting& setting, const std::string& what)
{
    throw ELayoutError("layout line " + std::to_string(setting.line) + ": " + object + "."
        + setting.key + ": " + what);
}

struct TReader {
    const std::string& object;
    const TSetting& setting;

    [[nodiscard]] int Integer(long long low = std::numeric_limits<int>::min(),
        long long high = std::numeric_limits<int>::max()) const
    {
        if (setting.value.kind != TValueKind::Integer) {
            Fail(object, setting, "an integer is expected");
        }
        if (setting.value.integer < low || setting.value.integer > high) {
            Fail(object, setting,
                std::to_string(setting.value.integer) + " lies outside " + std::to_string(low)
                    + " to " + std::to_string(high));
        }
        return static_cast<int>(setting.value.integer);
    }

    [[nodiscard]] std::string String() const
    {
        if (setting.value.kind != TValueKind::String) {
            Fail(object, setting, "a string in double quotes is expected");
        }
        return setting.value.text;
    }

    [[nodiscard]] std::string Identifier() const
    {
        if (setting.value.kind != TValueKind::Identifier) {
            Fail(object, setting, "a name is expected");
        }
        return setting.value.text;
    }

    [[nodiscard]] bool Boolean() const
    {
        const std::string name = Identifier();
        if (name == "True") {
            return true;
        }
        if (name == "False") {
            return false;
        }
        Fail(object, setting, "True or False is expected, not " + name);
    }

    template <class T>
    [[nodiscard]] T OneOf(const std::map<std::string, T, std::less<>>& names) const
    {
        const std::string name = Identifier();
        const auto found = names.find(name);
        if (found == names.end()) {
            std::string known;
            for (const auto& [known1, value] : names) {
                known += (known.empty() ? "" : ", ") + known1;
            }
            Fail(object, setting, "unknown value " + name + " (known: " + known + ")");
        }
        return found->second;
    }
};

const std::map<std::string, TSystemColor, std::less<>> systemColors = {
    { "clBtnFace", TSystemColor::BtnFace },
    { "clWindow", TSystemColor::Window },
    { "clWindowText", TSystemColor::WindowText },
    { "clBtnText", TSystemColor::BtnText },
};

template <class Object>
using TSettingTable
    = std::map<std::string, std::function<void(Object&, const TReader&)>, std::less<>>;

void ReadFontStyle(TFontSettings& font, const TReader& reader)
{
    if (reader.setting.value.kind != TValueKind::Set) {
        Fail(reader.object, reader.setting, "a set such as [] or [fsBold] is expected");
    }
    font = TFontSettings { font.name, font.height, font.charset, font.color };
    for (const auto& style : reader.setting.value.identifiers) {
        if (style == "fsBold") {
            font.bold = true;
        } else if (style == "fsItalic") {
            font.italic = true;
        } else if (style == "fsUnderline") {
            font.underline = true;
        } else if (style == "fsStrikeOut") {
            font.strikeOut = true;
        } else {
            Fail(reader.object, reader.setting, "unknown font style " + style);
        }
    }
}

const TSettingTable<TFormLayout>& FormSettings()
{
    static const TSettingTable<TFormLayout> table = {
        { "Left", [](TFormLayout& f, const TReader& r) { f.left = r.Integer(); } },
        { "Top", [](TFormLayout& f, const TReader& r) { f.top = r.Integer(); } },
        { "Width", [](TFormLayout& f, const TReader& r) { f.width = r.Integer(0, 32767); } },
        { "Height", [](TFormLayout& f, const TReader& r) { f.height = r.Integer(0, 32767); } },
        { "Caption", [](TFormLayout& f, const TReader& r) { f.caption = r.String(); } },
        { "Color", [](TFormLayout& f, const TReader& r) { f.color = r.OneOf(systemColors); } },
        { "Font.Name", [](TFormLayout& f, const TReader& r) { f.font.name = r.String(); } },
        { "Font.Height",
            [](TFormLayout& f, const TReader& r) {
                f.font.height = r.Integer(-1000, 1000);
                if (f.font.height == 0) {
                    Fail(r.object, r.setting, "a font height of 0 is not allowed");
                }
            } },
        { "Font.Charset",
            [](TFormLayout& f, const TReader& r) {
                f.font.charset = r.OneOf(std::map<std::string, std::string, std::less<>> {
                    { "DEFAULT_CHARSET", "DEFAULT_CHARSET" },
                    { "ANSI_CHARSET", "ANSI_CHARSET" },
                    { "EASTEUROPE_CHARSET", "EASTEUROPE_CHARSET" },
                });
            } },
        { "Font.Color",
            [](TFormLayout& f, const TReader& r) { f.font.color = r.OneOf(systemColors); } },
        { "Font.Style", [](TFormLayout& f, const TReader& r) { ReadFontStyle(f.font, r); } },
        { "Position",
            [](TFormLayout& f, const TReader& r) {
                f.position = r.OneOf(std::map<std::string, TPosition, std::less<>> {
                    { "poDesigned", TPosition::Designed },
                    { "poScreenCenter", TPosition::ScreenCenter },
                });
            } },
        { "OldCreateOrder",
            [](TFormLayout& f, const TReader& r) { f.oldCreateOrder = r.Boolean(); } },
        { "PixelsPerInch",
            [](TFormLayout& f, const TReader& r) { f.pixelsPerInch = r.Integer(1, 10000); } },
        { "TextHeight",
            [](TFormLayout& f, const TReader& r) { f.textHeight = r.Integer(1, 1000); } },
        { "OnActivate", [](TFormLayout& f, const TReader& r) { f.onActivate = r.Identifier(); } },
    };
    return table;
}

// The settings of each control class. Every class has the placement, the
// accessible name and (except TLabel) the tab settings.
TSettingTable<TControlLayout> ControlSettings(TControlClass controlClass)
{
    using C = TControlLayout;
    using R = TReader;
    TSettingTable<C> table = {
        { "Left", [](C& c, const R& r) { c.left = r.Integer(); } },
        { "Top", [](C& c, const R& r) { c.top = r.Integer(); } },
        { "Width", [](C& c, const R& r) { c.width = r.Integer(0, 32767); } },
        { "Height", [](C& c, const R& r) { c.height = r.Integer(0, 32767); } },
        { "AccessibleName", [](C& c, const R& r) { c.accessibleName = r.String(); } },
    };
    const auto add = [&table](const char* key, std::function<void(C&, const R&)> read) {
        table.emplace(key, std::move(read));
    };
    if (controlClass != TControlClass::Label) {
        add("TabOrder", [](C& c, const R& r) { c.tabOrder = r.Integer(0, 32767); });
        add("TabStop", [](C& c, const R& r) { c.tabStop = r.Boolean(); });
    }
    switch (controlClass) {
    case TControlClass::Label:
        add("Caption", [](C& c, const R& r) { c.caption = r.String(); });
        add("AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
        break;
    case TControlClass::Edit:
        add("Text", [](C& c, const R& r) { c.text = r.String(); });
        add("ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
        add("MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0); });
        add("AutoSelect", [](C& c, const R& r) { c.autoSelect = r.Boolean(); });
        add("AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
        add("HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
        add("AccessibleLabel", [](C& c, const R& r) { c.accessibleLabel = r.Identifier(); });
        break;
    case TControlClass::Memo:
        add("ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
        // A memo takes no length limit: adding lines must never fail.
        add("MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0, 0); });
        add("HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
        add("WantReturns", [](C& c, const R& r) { c.wantReturns = r.Boolean(); });
        add("WantTabs", [](C& c, const R& r) { c.wantTabs = r.Boolean(); });
        add("WordWrap", [](C& c, const R& r) { c.wordWrap = r.Boolean(); });
        add("ScrollBars", [](C& c, const R& r) {
            c.scrollBars = r.OneOf(std::map<std::string, TScrollStyle, std::less<>> {
                { "ssNone", TScrollStyle::None },
                { "ssHorizontal", TScrollStyle::Horizontal },
                { "ssVertical", TScrollStyle::Vertical },
                { "ssBoth", TScrollStyle::Both },
            });
        });
        add("OnDblClick", [](C& c, const R& r) { c.onDblClick = r.Identifier(); });
        break;
    case TControlClass::Button:
        add("Caption", [](C& c, const R& r) { c.caption = r.String(); });
        add("Default", [](C& c, const R& r) { c.defaultButton = r.Boolean(); });
        add("Cancel", [](C& c, const R& r) { c.cancel = r.Boolean(); });
        add("OnClick", [](C& c, const R& r) { c.onClick = r.Identifier(); });
        break;
    }
    return table;
}

template <class Object>
void ReadSettings(Object& object, const TSection& section, const TSettingTable<Object>& table)
{
    for (const auto& setting : section.settings) {
        const auto found = table.find(setting.key);
        if (found == table.end()) {
            Fail(section.name, setting, section.className + " has no setting " + setting.key);
        }
        found->second(object, TReader { section.name, setting });
    }
}

} // namespace

TFormLayout ParseFormLayout(std::string_view text)
{
    const std::vector<TSection> sections = ParseLayoutText(text);
    if (sections.empty()) {
        throw ELayoutError("layout: no form section");
    }
    TFormLayout form;
    form.name = sections.front().name;
    form.className = sections.front().className;
    ReadSettings(form, sections.front(), FormSettings());

    static const std::map<std::string, TControlClass, std::less<>> classes = {
        { "TLabel", TControlClass::Label },
        { "TEdit", TControlClass::Edit },
        { "TMemo", TControlClass::Memo },
        { "TButton", TControlClass::Button },
    };
    for (auto section = std::next(sections.begin()); section != sections.end(); ++section) {
        const auto found = classes.find(section->className);
        if (found == classes.end()) {
            throw ELayoutError("layout line " + std::to_string(section->line) + ": " + section->name
                + ": unknown control class " + section->className);
        }
        TControlLayout control;
        control.name = section->name;
        control.controlClass = found->second;
        control.line = section->line;
        ReadSettings(control, *section, ControlSettings(control.controlClass));
        form.controls.push_back(std::move(control));
    }
    return form;
}

std::vector<const TControlLayout*> TabSequence(const TFormLayout& layout)
{
    std::vector<const TControlLayout*> sequence;
    for (const auto& control : layout.controls) {
        if (control.controlClass != TControlClass::Label && control.tabStop) {
            sequence.push_back(&control);
        }
    }
    std::stable_sort(
        sequence.begin(), sequence.end(), [](const TControlLayout* a, const TControlLayout* b) {
            const int large = std::numeric_limits<int>::max();
            return a->tabOrder.value_or(large) < b->tabOrder.value_or(large);
        });
    return sequence;
}

void CheckBindings(const TFormLayout& layout, const TFormBindings& bindings)
{
    const auto check = [&bindings](const std::string& object, const char* event,
                           const std::string& handler, int line) {
        if (handler.empty()) {
            return;
        }
        const auto& handlers = bindings.Handlers();
        const bool known = std::any_of(handlers.begin(), handlers.end(),
            [&handler](const auto& entry) { return entry.first == handler; });
        if (!known) {
            const std::string where
                = line > 0 ? "layout line " + std::to_string(line) + ": " : "layout: ";
            throw ELayoutError(
                where + object + "." + event + ": the form has no handler " + handler);
        }
    };
    check(layout.name, "OnActivate", layout.onActivate, 0);
    for (const auto& control : layout.controls) {
        check(control.name, "OnClick", control.onClick, control.line);
        check(control.name, "OnDblClick", control.onDblClick, control.line);
        if (!control.accessibleLabel.empty()) {
            const bool isLabel = std::any_of(layout.controls.begin(), layout.controls.end(),
                [&control](const TControlLayout& other) {
                    return other.name == control.accessibleLabel
                        && other.controlClass == TControlClass::Label;
                });
            if (!isLabel) {
                throw ELayoutError("layout line " + std::to_string(control.line) + ": "
                    + control.name + ".AccessibleLabel: there is no label "
                    + control.accessibleLabel);
            }
        }
    }
}

} // namespace kelvora::layout
