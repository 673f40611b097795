// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit: a box of one line of text, which selects its whole text when the
// keyboard enters it (AutoSelect) and keeps a line however its text is set.
//
// The public class, its toolkit side's primitives (Impl, which each toolkit
// defines in its Edit.cpp), its settings and its registry entry, as every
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
struct TEditSettings;
} // namespace layout

class TEdit : public TControlOf<TEdit, layout::TEditSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TEdit"; }

    [[nodiscard]] std::string Text() const;
    void SetText(std::string_view text);
};

namespace layout {

struct TEditSettings : TCustomEditSettings {
    std::string text;
    bool autoSelect = true;
    bool autoSize = true;
};

struct TEditClass {
    using Class = TEdit;
    using Settings = TEditSettings;
    static constexpr TControlClass id = TControlClass::Edit;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<Settings>& table)
    {
        using C = Settings;
        using R = TReader;
        table.emplace("Text", [](C& c, const R& r) { c.text = r.String(); });
        table.emplace("ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
        table.emplace("MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0); });
        table.emplace("AutoSelect", [](C& c, const R& r) { c.autoSelect = r.Boolean(); });
        table.emplace("AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
        table.emplace("HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
        table.emplace(
            "AccessibleLabel", [](C& c, const R& r) { c.accessibleLabel = r.Identifier(); });
    }
    static constexpr std::array<TEvent<Class>, 0> events {};
};

} // namespace layout

struct TEdit::Impl : TControl::Impl {
    // UTF-8 in normalisation form C.
    [[nodiscard]] virtual std::string Text() const = 0;
    // Keeps what comes before the first CR or LF of text: an edit box has
    // one line however its text is set.
    virtual void SetText(std::string_view text) = 0;

    [[nodiscard]] std::string ShownText() const final { return Text(); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TEditSettings& settings, const rules::TBounds& bounds);
};

inline std::string TEdit::Text() const
{
    return GetImpl().Text();
}
inline void TEdit::SetText(std::string_view text)
{
    GetImpl().SetText(text);
}

} // namespace kelvora
