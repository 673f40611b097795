// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The settings of each control class in the registry (ControlClasses.h).
#include "components/core/ControlClasses.h"

#include <functional>
#include <map>
#include <string>

namespace kelvora::layout {
namespace {

using R = TReader;

} // namespace

void TLabelClass::AddSettings(TSettingTable<Settings>& table)
{
    using C = Settings;
    table.emplace("Caption", [](C& c, const R& r) { c.caption = r.String(); });
    table.emplace("AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
}

void TEditClass::AddSettings(TSettingTable<Settings>& table)
{
    using C = Settings;
    table.emplace("Text", [](C& c, const R& r) { c.text = r.String(); });
    table.emplace("ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
    table.emplace("MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0); });
    table.emplace("AutoSelect", [](C& c, const R& r) { c.autoSelect = r.Boolean(); });
    table.emplace("AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
    table.emplace("HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
    table.emplace("AccessibleLabel", [](C& c, const R& r) { c.accessibleLabel = r.Identifier(); });
}

void TMemoClass::AddSettings(TSettingTable<Settings>& table)
{
    using C = Settings;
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

void TButtonClass::AddSettings(TSettingTable<Settings>& table)
{
    using C = Settings;
    table.emplace("Caption", [](C& c, const R& r) { c.caption = r.String(); });
    table.emplace("Default", [](C& c, const R& r) { c.defaultButton = r.Boolean(); });
    table.emplace("Cancel", [](C& c, const R& r) { c.cancel = r.Boolean(); });
}

std::string_view ClassName(TControlClass controlClass)
{
    std::string_view name;
    ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        name = Entry::name;
        return Entry::id == controlClass;
    });
    return name;
}

bool TakesFocus(TControlClass controlClass)
{
    bool takesFocus = false;
    ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        takesFocus = Entry::takesFocus;
        return Entry::id == controlClass;
    });
    return takesFocus;
}

} // namespace kelvora::layout
