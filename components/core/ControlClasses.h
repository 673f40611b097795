// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The one registry of control classes: for each class of Controls.h, the
// name that a stored layout gives it, its settings beyond every control's
// (a struct of its own and their readers), whether it takes the focus, its
// events by the names that the layout binds, and (through its Impl's New,
// which each toolkit defines beside the rest of the class) how it is made.
//
// Adding a class is its settings and its entry here and in TControlClasses,
// its settings' readers in ControlClasses.cpp, its public class in
// Controls.h with its primitives in ControlImpl.h, and one file per toolkit.
// Nothing else dispatches on the class: the layout's parser, its check of
// the handlers' names and the form's loader walk this list. It is a list of
// types rather than a table filled at start-up, so that no static
// initialisation order matters and no linker drops a class's file: the
// loader's call of each New is what links it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/Controls.h"
#include "components/core/SettingsReader.h"

namespace kelvora::layout {

// A class by its entry's place in TControlClasses, for the rules that ask
// which class a control is (KeyRules.h); the static_assert below keeps the
// two in step.
enum class TControlClass { Label, Edit, Memo, Button };

// One event that the layout binds: a setting of this name in a control's
// section names the form's handler, and binding stores that handler in the
// class's member.
template <class Class> struct TEvent {
    std::string_view name;
    TNotifyEvent Class::*member;
};

// An event of a control as its section names it: OnClick = Button1Click.
struct TEventSetting {
    std::string event;
    std::string handler;
    int line = 0;
};

// The settings that every control has; each class's own settings extend
// them. A layout holds each control's as its class's type.
struct TControlSettings {
    TControlSettings() = default;
    TControlSettings(const TControlSettings&) = default;
    TControlSettings& operator=(const TControlSettings&) = default;
    virtual ~TControlSettings() = default;

    std::string name;
    TControlClass controlClass = TControlClass::Label;
    int line = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Position in the tab order; controls without one follow in creation
    // order. Only a class that takes the focus reads the two.
    std::optional<int> tabOrder;
    bool tabStop = true;
    // What a screen reader announces for the control: AccessibleName, or
    // the caption of the label named by AccessibleLabel (an edit box's).
    // The form sets both up across its controls, so every control has them.
    std::string accessibleName;
    std::string accessibleLabel;
    // Every event that the section binds, in the section's order, each one
    // among its class's events.
    std::vector<TEventSetting> events;

    // The handler that the section names for event, or "" for none.
    [[nodiscard]] std::string HandlerOf(std::string_view event) const
    {
        for (const auto& setting : events) {
            if (setting.event == event) {
                return setting.handler;
            }
        }
        return {};
    }
};

enum class TScrollStyle { None, Horizontal, Vertical, Both };

struct TLabelSettings : TControlSettings {
    std::string caption;
    bool autoSize = true;
};

// What an edit box and a memo share, as their system edit controls do.
struct TCustomEditSettings : TControlSettings {
    bool readOnly = false;
    int maxLength = 0; // 0 sets no limit of the program's own
    bool hideSelection = true;
};

struct TEditSettings : TCustomEditSettings {
    std::string text;
    bool autoSelect = true;
    bool autoSize = true;
};

struct TMemoSettings : TCustomEditSettings {
    bool wantReturns = true;
    bool wantTabs = false;
    bool wordWrap = true;
    TScrollStyle scrollBars = TScrollStyle::None;
    // A screen reader reads out each line that Lines.Add appends, as a
    // polite live region does (the browser build; the desktop toolkits have
    // no such region for a multi-line edit and leave it).
    bool accessibleLive = false;
};

struct TButtonSettings : TControlSettings {
    std::string caption;
    bool defaultButton = false; // Default
    bool cancel = false;
};

// Each entry: Class, the public class; Settings, its settings; id; name, as
// the layout writes it; takesFocus, whether Tab may reach it (then it reads
// TabOrder and TabStop too); AddSettings, which adds the readers of its own
// settings to every control's (placement and AccessibleName); events, the
// events that its section may bind, each to the class's member.
struct TLabelClass {
    using Class = TLabel;
    using Settings = TLabelSettings;
    static constexpr TControlClass id = TControlClass::Label;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = false;
    static void AddSettings(TSettingTable<Settings>& table);
    static constexpr std::array<TEvent<Class>, 0> events {};
};

struct TEditClass {
    using Class = TEdit;
    using Settings = TEditSettings;
    static constexpr TControlClass id = TControlClass::Edit;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<Settings>& table);
    static constexpr std::array<TEvent<Class>, 0> events {};
};

struct TMemoClass {
    using Class = TMemo;
    using Settings = TMemoSettings;
    static constexpr TControlClass id = TControlClass::Memo;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<Settings>& table);
    static constexpr std::array<TEvent<Class>, 1> events { {
        { "OnDblClick", &Class::OnDblClick },
    } };
};

struct TButtonClass {
    using Class = TButton;
    using Settings = TButtonSettings;
    static constexpr TControlClass id = TControlClass::Button;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<Settings>& table);
    static constexpr std::array<TEvent<Class>, 1> events { {
        { "OnClick", &Class::OnClick },
    } };
};

template <class... Entries> struct TClassList {
    static constexpr std::size_t count = sizeof...(Entries);
};

// The registry: every class that a layout may name.
using TControlClasses = TClassList<TLabelClass, TEditClass, TMemoClass, TButtonClass>;

// Each entry's id is its place in the list, so that the enumeration and
// the list cannot drift apart: an entry added without its id, or in another
// place than its id's, fails here.
static_assert([]<class... Entries>(TClassList<Entries...>) {
    std::size_t place = 0;
    return ((static_cast<std::size_t>(Entries::id) == place++) && ...);
}(TControlClasses {}));

// Calls visit with a value of each entry's type in turn until it returns
// true; whether one did.
template <class Visit> bool ForEachControlClass(Visit&& visit)
{
    return []<class... Entries>(TClassList<Entries...>, Visit& each) {
        return (each(Entries {}) || ...);
    }(TControlClasses {}, visit);
}

// Whether Tab may reach a control of the class.
[[nodiscard]] bool TakesFocus(TControlClass controlClass);
// The class's name as the layout writes it ("TEdit").
[[nodiscard]] std::string_view ClassName(TControlClass controlClass);

// A control's settings as its class's, which the layout made them
// (ParseFormLayout); for the code that has checked the class.
template <class Settings> [[nodiscard]] const Settings& As(const TControlSettings& settings)
{
    return static_cast<const Settings&>(settings);
}

} // namespace kelvora::layout
