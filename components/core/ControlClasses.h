// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The one registry of control classes: for each class of Controls.h, the
// name that a stored layout gives it, the settings that it has beyond every
// control's, whether it takes the focus, which of its events the layout
// binds, and (through its Impl's New, which each toolkit defines beside the
// rest of the class) how it is made.
//
// Adding a class is an entry here and in TControlClasses, its settings in
// ControlClasses.cpp, its public class in Controls.h with its primitives in
// ControlImpl.h, and one file per toolkit. Nothing else dispatches on the
// class: the layout's parser and the form's loader walk this list. It is a
// list of types rather than a table filled at start-up, so that no static
// initialisation order matters and no linker drops a class's file: the
// loader's call of each New is what links it.
#pragma once

#include <string_view>

#include "components/Controls.h"
#include "components/core/SettingsReader.h"

namespace kelvora::layout {

struct TControlSettings;

// A class by its entry's place in TControlClasses, for the rules that ask
// which class a control is (KeyRules.h).
enum class TControlClass { Label, Edit, Memo, Button };

// Each entry: Class, the public class; id; name, as the layout writes it;
// takesFocus, whether Tab may reach it; AddSettings, which adds the readers
// of its own settings to every control's (placement, AccessibleName and,
// where it takes the focus, TabOrder and TabStop); BindEvents, which sets
// its events to the form's handlers by the names in its settings.
struct TLabelClass {
    using Class = TLabel;
    static constexpr TControlClass id = TControlClass::Label;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = false;
    static void AddSettings(TSettingTable<TControlSettings>& table);
    template <class Control, class Named> static void BindEvents(Control&, const Named&) { }
};

struct TEditClass {
    using Class = TEdit;
    static constexpr TControlClass id = TControlClass::Edit;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<TControlSettings>& table);
    template <class Control, class Named> static void BindEvents(Control&, const Named&) { }
};

struct TMemoClass {
    using Class = TMemo;
    static constexpr TControlClass id = TControlClass::Memo;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<TControlSettings>& table);
    template <class Control, class Named> static void BindEvents(Control& memo, const Named& named)
    {
        memo.OnDblClick = named(memo.Settings().onDblClick);
    }
};

struct TButtonClass {
    using Class = TButton;
    static constexpr TControlClass id = TControlClass::Button;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<TControlSettings>& table);
    template <class Control, class Named>
    static void BindEvents(Control& button, const Named& named)
    {
        button.OnClick = named(button.Settings().onClick);
    }
};

template <class... Entries> struct TClassList {
};

// The registry: every class that a layout may name.
using TControlClasses = TClassList<TLabelClass, TEditClass, TMemoClass, TButtonClass>;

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

} // namespace kelvora::layout
