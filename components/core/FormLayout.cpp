// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/FormLayout.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "components/Forms.h"
#include "components/core/LayoutText.h"
#include "components/core/SettingsReader.h"

namespace kelvora::layout {
namespace {

// Turns a layout text into typed form and control settings, and checks the names in it against the
// form's bindings. Each section's settings are looked up by key in a table of small functions, one
// per accepted key, that convert the value and store it in the settings object; a key without an
// entry is an error. The form's shortcuts are taken out before its table is applied, because their
// keys contain handler names. Handler names and label references are recorded while parsing and
// resolved later by CheckBindings, which needs the finished layout.
const std::map<std::string, TSystemColor, std::less<>> systemColors = {
    { "clBtnFace", TSystemColor::BtnFace },
    { "clWindow", TSystemColor::Window },
    { "clWindowText", TSystemColor::WindowText },
    { "clBtnText", TSystemColor::BtnText },
};

// Replaces the whole style with what the set lists. An unknown name ends in an ELayoutError, so a
// misspelt style is not silently dropped.
void ReadFontStyle(TFontSettings& font, const TReader& reader)
{
    if (reader.setting.value.kind != TValueKind::Set) {
        Fail(reader.object, reader.setting, "a set such as [] or [fsBold] is expected");
    }
    // Keeps the four fields that other settings fill and puts the style flags back to false, so
    // Font.Style may come before or after Font.Name or Font.Height, and [] gives a plain font.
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

// The keys that the form's section accepts, apart from the ShortCut ones, which ParseFormLayout
// removes first. The table is built on the first call and shared by later ones.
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
                // The range check above lets 0 through, since it lies between the negative
                // character heights and the positive cell heights, so it is refused separately.
                if (f.font.height == 0) {
                    Fail(r.object, r.setting, "a font height of 0 is not allowed");
                }
            } },
        { "Font.Charset",
            [](TFormLayout& f, const TReader& r) {
                // Each name maps to itself: OneOf serves here to refuse a charset outside the
                // list, and the text is stored as written.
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
        { "OnActivate",
            [](TFormLayout& f, const TReader& r) {
                f.onActivate = r.Identifier();
                // The line is kept with the name because CheckBindings reports an unknown handler
                // after the section is gone.
                f.onActivateLine = r.setting.line;
            } },
    };
    return table;
}

// The settings that every control class has: the placement, the accessible
// name and, for a class that takes the focus, the tab settings; then the
// class's own settings and one for each of its events, which records the
// handler's name.
template <class Entry> TSettingTable<typename Entry::Settings> ControlSettings()
{
    using C = typename Entry::Settings;
    using R = TReader;
    TSettingTable<C> table = {
        { "Left", [](C& c, const R& r) { c.left = r.Integer(); } },
        { "Top", [](C& c, const R& r) { c.top = r.Integer(); } },
        { "Width", [](C& c, const R& r) { c.width = r.Integer(0, 32767); } },
        { "Height", [](C& c, const R& r) { c.height = r.Integer(0, 32767); } },
        { "AccessibleName", [](C& c, const R& r) { c.accessibleName = r.String(); } },
    };
    // For a class that does not take the focus the two keys stay out of the table, so writing
    // TabOrder in its section is an error, not a setting without effect.
    if (Entry::takesFocus) {
        table.emplace("TabOrder", [](C& c, const R& r) { c.tabOrder = r.Integer(0, 32767); });
        table.emplace("TabStop", [](C& c, const R& r) { c.tabStop = r.Boolean(); });
    }
    Entry::AddSettings(table);
    for (const auto& event : Entry::events) {
        // One captureless function serves every event: it takes the event's name from the key that
        // led to it. The class's member is not touched here; NewControl binds it later through
        // HandlerOf.
        table.emplace(std::string(event.name), [](C& c, const R& r) {
            c.events.push_back({ r.setting.key, r.Identifier(), r.setting.line });
        });
    }
    return table;
}

// Applies the settings in the section's order and stops at the first one that the table lacks or
// whose value its reader refuses.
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
    // A copy, because the shortcuts are erased from it; left in, they would fail in ReadSettings
    // as unknown keys.
    TSection formSection = sections.front();
    std::erase_if(formSection.settings, [&form, &formSection](const TSetting& setting) {
        constexpr std::string_view prefix = "ShortCut.";
        if (!setting.key.starts_with(prefix)) {
            return false;
        }
        const TReader reader { formSection.name, setting };
        // What follows the prefix is the handler: ShortCut.Button1Click gives Button1Click, and
        // the value, such as "Ctrl+L", gives the keys.
        const std::string handler = setting.key.substr(prefix.size());
        if (handler.find('.') != std::string::npos) {
            Fail(formSection.name, setting, "a handler's name is expected after ShortCut.");
        }
        const std::string written = reader.String();
        const auto shortCut = keys::ParseShortCut(written);
        if (!shortCut) {
            Fail(formSection.name, setting, "unknown shortcut " + written);
        }
        form.shortCuts.push_back({ *shortCut, handler, setting.line });
        return true;
    });
    ReadSettings(form, formSection, FormSettings());

    // Starting at the second section is valid because an empty list was refused above.
    for (auto section = std::next(sections.begin()); section != sections.end(); ++section) {
        std::unique_ptr<TControlSettings> control;
        ForEachControlClass([&](auto entry) {
            using Entry = decltype(entry);
            if (section->className != Entry::name) {
                return false;
            }
            // Made as the class's own type, since its table's readers write to that type, and only
            // then moved into the base pointer. NewControl later casts back by controlClass, so
            // the id must match the type made here.
            auto settings = std::make_unique<typename Entry::Settings>();
            settings->controlClass = Entry::id;
            ReadSettings(*settings, *section, ControlSettings<Entry>());
            control = std::move(settings);
            return true;
        });
        // Still null when no entry of the registry has the section's class name.
        if (!control) {
            throw ELayoutError("layout line " + std::to_string(section->line) + ": " + section->name
                + ": unknown control class " + section->className);
        }
        control->name = section->name;
        control->line = section->line;
        form.controls.push_back(std::move(control));
    }
    return form;
}

std::vector<const TControlSettings*> TabSequence(const TFormLayout& layout)
{
    std::vector<const TControlSettings*> sequence;
    for (const auto& control : layout.controls) {
        if (TakesFocus(control->controlClass) && control->tabStop) {
            sequence.push_back(control.get());
        }
    }
    // Stability keeps creation order among equal keys. Controls A, B, C and D with TabOrder 2,
    // none, 0 and none come out as C, A, B, D.
    std::stable_sort(
        sequence.begin(), sequence.end(), [](const TControlSettings* a, const TControlSettings* b) {
            // Stands in for a missing TabOrder. A layout's TabOrder is at most 32767, so a control
            // without one sorts after all that have one.
            const int large = std::numeric_limits<int>::max();
            return a->tabOrder.value_or(large) < b->tabOrder.value_or(large);
        });
    return sequence;
}

// LoadLayout calls this before the window is built, so a bad name fails before any control exists.
// HandlerNamed relies on it: for an unknown name it would return an empty handler without
// complaint.
void CheckBindings(const TFormLayout& layout, const TFormBindings& bindings)
{
    const auto check = [&bindings](const std::string& object, const std::string& event,
                           const std::string& handler, int line) {
        // An empty name means that nothing is bound, as for a form without OnActivate.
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
    check(layout.name, "OnActivate", layout.onActivate, layout.onActivateLine);
    for (const auto& shortCut : layout.shortCuts) {
        // Rebuilds the key as the section wrote it, so the message points to the setting itself.
        check(layout.name, "ShortCut." + shortCut.handler, shortCut.handler, shortCut.line);
    }
    for (const auto& control : layout.controls) {
        for (const auto& event : control->events) {
            check(control->name, event.event, event.handler, event.line);
        }
        if (!control->accessibleLabel.empty()) {
            // Searches the whole layout, so the label may come before or after the control that
            // names it. A control of that name but of another class does not count.
            const bool isLabel = std::any_of(layout.controls.begin(), layout.controls.end(),
                [&control](const std::unique_ptr<TControlSettings>& other) {
                    return other->name == control->accessibleLabel
                        && other->controlClass == TLabelClass::id;
                });
            if (!isLabel) {
                // The line given is that of the control's section, as the settings keep no line
                // for AccessibleLabel.
                throw ELayoutError("layout line " + std::to_string(control->line) + ": "
                    + control->name + ".AccessibleLabel: there is no label "
                    + control->accessibleLabel);
            }
        }
    }
}

} // namespace kelvora::layout
