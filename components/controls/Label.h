// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel: a caption on the form, which may name an edit box for a screen
// reader (the box's AccessibleLabel). It takes no focus and raises no event.
//
// As every file of this folder: the public class, its toolkit side's
// primitives (Impl, which each toolkit defines in its Label.cpp), its
// settings and its entry in the registry of classes (core/ControlClasses.h).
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
struct TLabelSettings;
} // namespace layout

class TLabel : public TControlOf<TLabel, layout::TLabelSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TLabel"; }

    [[nodiscard]] std::string Caption() const;
};

namespace layout {

struct TLabelSettings : TControlSettings {
    std::string caption;
    bool autoSize = true;
};

struct TLabelClass {
    using Class = TLabel;
    using Settings = TLabelSettings;
    static constexpr TControlClass id = TControlClass::Label;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = false;
    static void AddSettings(TSettingTable<Settings>& table)
    {
        using R = TReader;
        table.emplace("Caption", [](Settings& c, const R& r) { c.caption = r.String(); });
        table.emplace("AutoSize", [](Settings& c, const R& r) { c.autoSize = r.Boolean(); });
    }
    static constexpr std::array<TEvent<Class>, 0> events {};
};

} // namespace layout

struct TLabel::Impl : TControl::Impl {
    [[nodiscard]] virtual std::string Caption() const = 0;

    [[nodiscard]] std::string ShownText() const final { return Caption(); }

    // The native label of settings at bounds (within the form's client
    // area, scaled to the screen) in form's window, hidden with the window;
    // each toolkit defines it, as it does every class's New.
    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TLabelSettings& settings, const rules::TBounds& bounds);
};

inline std::string TLabel::Caption() const
{
    return GetImpl().Caption();
}

} // namespace kelvora
