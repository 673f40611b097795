// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What every control class's file (components/controls/) builds its
// settings and its registry entry on: the settings that every control has,
// which each class's own settings extend, an event that the layout binds,
// and the readers of a setting's value (SettingsReader.h).
//
// A class's entry in the registry (ControlClasses.h) is a struct beside its
// settings: Class, the public class; Settings, its settings; id, its place
// in TControlClass; name, as the layout writes it; takesFocus, whether Tab
// may reach it (then it reads TabOrder and TabStop too); AddSettings, which
// adds the readers of its own settings to every control's (placement and
// AccessibleName); events, the events that its section may bind, each to
// the class's member.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/Form.h"
#include "components/core/ControlClassList.h"
#include "components/core/SettingsReader.h"

namespace kelvora::layout {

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

// What an edit box and a memo share, as their system edit controls do.
struct TCustomEditSettings : TControlSettings {
    bool readOnly = false;
    int maxLength = 0; // 0 sets no limit of the program's own
    bool hideSelection = true;
};

} // namespace kelvora::layout
