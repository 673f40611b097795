// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TMemo: a box of many lines, which the program fills a line at a time
// (Lines.Add) and the user may edit where it is not read-only.
//
// The public class and its lines (TStrings), its toolkit side's primitives
// (Impl, which each toolkit defines in its Memo.cpp), its settings and its
// registry entry, as every file of this folder (Label.h says more).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "components/Form.h"
#include "components/core/ControlImpl.h"
#include "components/core/ControlSettings.h"
#include "components/core/LineBreaks.h"

namespace kelvora {

namespace layout {
struct TMemoSettings;
} // namespace layout

class TMemo;

// The lines of a memo. A line is the text between two line breaks; the
// memo's whole text is its lines, each followed by CR LF, except that the
// user may leave the last one without a line break.
class TStrings {
public:
    explicit TStrings(TMemo& memo)
        : memo_(memo)
    {
    }

    // Appends text as a line of its own at the end of the memo: text + CR LF
    // when the memo is empty or ends with a line break, else CR LF + text.
    // The selection is collapsed to the end first and the caret ends after
    // the added text. Returns the index of the new line.
    int Add(std::string_view text);
    // Makes the memo's whole text empty.
    void Clear();
    // The memo's whole text.
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] int Count() const;

private:
    TMemo& memo_;
};

class TMemo : public TControlOf<TMemo, layout::TMemoSettings> {
public:
    struct Impl;
    using TControlOf::TControlOf;

    [[nodiscard]] static constexpr std::string_view ClassName() { return "TMemo"; }

    [[nodiscard]] TStrings& Lines() { return lines_; }
    [[nodiscard]] std::string Text() const { return lines_.Text(); }

    // Raised on a double click of the left mouse button, after the memo's
    // own handling of it (which selects a word).
    TNotifyEvent OnDblClick;

private:
    TStrings lines_ { *this };
};

namespace layout {

enum class TScrollStyle { None, Horizontal, Vertical, Both };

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

struct TMemoClass {
    using Class = TMemo;
    using Settings = TMemoSettings;
    static constexpr TControlClass id = TControlClass::Memo;
    static constexpr std::string_view name = Class::ClassName();
    static constexpr bool takesFocus = true;
    static void AddSettings(TSettingTable<Settings>& table)
    {
        using C = Settings;
        using R = TReader;
        table.emplace("ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
        // A memo takes no length limit: adding lines must never fail.
        table.emplace("MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0, 0); });
        table.emplace("HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
        table.emplace("WantReturns", [](C& c, const R& r) { c.wantReturns = r.Boolean(); });
        table.emplace("WantTabs", [](C& c, const R& r) { c.wantTabs = r.Boolean(); });
        table.emplace("WordWrap", [](C& c, const R& r) { c.wordWrap = r.Boolean(); });
        table.emplace("ScrollBars", [](C& c, const R& r) {
            c.scrollBars = r.OneOf(std::map<std::string, TScrollStyle, std::less<>> {
                { "ssNone", TScrollStyle::None },
                { "ssHorizontal", TScrollStyle::Horizontal },
                { "ssVertical", TScrollStyle::Vertical },
                { "ssBoth", TScrollStyle::Both },
            });
        });
        table.emplace("AccessibleLive", [](C& c, const R& r) { c.accessibleLive = r.Boolean(); });
    }
    static constexpr std::array<TEvent<Class>, 1> events { {
        { "OnDblClick", &Class::OnDblClick },
    } };
};

} // namespace layout

struct TMemo::Impl : TControl::Impl {
    // The whole text, UTF-8 in normalisation form C, line breaks CR LF.
    [[nodiscard]] virtual std::string Text() const = 0;
    // Lines.Add as TStrings describes it; returns the new line's index.
    virtual int Add(std::string_view line) = 0;
    virtual void Clear() = 0;

    [[nodiscard]] std::string ShownText() const final { return Text(); }

    // For the toolkit: a double click of the left button, after the memo's
    // own handling of it. Raises OnDblClick.
    void DoubleClicked() const { Raise(&TMemo::OnDblClick); }

    [[nodiscard]] static std::unique_ptr<Impl> New(
        TForm::Impl& form, const layout::TMemoSettings& settings, const rules::TBounds& bounds);
};

inline int TStrings::Add(std::string_view text)
{
    return memo_.GetImpl().Add(text);
}
inline void TStrings::Clear()
{
    memo_.GetImpl().Clear();
}
inline std::string TStrings::Text() const
{
    return memo_.GetImpl().Text();
}
inline int TStrings::Count() const
{
    return rules::LineCount(Text());
}

} // namespace kelvora
