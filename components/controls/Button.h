// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TButton: a push button, which the form's Enter clicks where it is the
// default button and Escape where it is the cancel button (KeyRules.h).
//
// The public class, its toolkit side's primitives (Impl, which each toolkit
// defines in its Button.cpp), its settings and its registry entry, as every
// file of this folder (Label.h says more).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "components/Form.h"
#include "components/core/ControlImpl.h"
#include "components/core/ControlSettings.h"

namespace kelvora {

namespace layout {
struct TButtonSettings;
} // namespace layout

class TButton : public TControlOf<TButton, layout::TButtonSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TButton"; }

    [[nodiscard]] std::string Caption() const;
    [[nodiscard]] bool Default() const;

    // Raised by a left click, by Space while the button has the focus, and by
    // Enter under the form's default-button rule.
    TNotifyEvent OnClick;
};

namespace layout {

struct TButtonSettings : TControlSettings {
    std::string caption;
    bool defaultButton = false; // Default
    bool cancel = false;
};

struct TButtonClass {
    using Class = TButton;
    using Settings = TButtonSettings;
    static constexpr TControlClass id = TControlClass::Button;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<Settings>& table)
    {
        using R = TReader;
        table.emplace("Caption", [](Settings& c, const R& r) { c.caption = r.String(); });
        table.emplace("Default", [](Settings& c, const R& r) { c.defaultButton = r.Boolean(); });
        table.emplace("Cancel", [](Settings& c, const R& r) { c.cancel = r.Boolean(); });
    }
    static constexpr std::array<TEvent<Class>, 1> events { {
        { "OnClick", &Class::OnClick },
    } };
};

} // namespace layout

struct TButton::Impl : TControl::Impl {
    [[nodiscard]] virtual std::string Caption() const = 0;

    [[nodiscard]] std::string ShownText() const final { return Caption(); }

    // For the toolkit: the native button was clicked (a left click or Space
    // while it has the focus). Raises OnClick.
    void Clicked() const { Raise(&TButton::OnClick); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TButtonSettings& settings, const rules::TBounds& bounds);
};

inline std::string TButton::Caption() const
{
    return GetImpl().Caption();
}
inline bool TButton::Default() const
{
    return Settings().defaultButton;
}

} // namespace kelvora
