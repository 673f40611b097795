// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The settings of each control class in the registry (ControlClasses.h).
#include "components/core/ControlClasses.h"

#include "components/core/FormLayout.h"

namespace kelvora::layout {
namespace {

using C = TControlSettings;
using R = TReader;
using TTable = TSettingTable<TControlSettings>;

// Only stores the reader under its key; nothing is read until the reader is called with a
// control's settings and a TReader.
void Add(TTable& table, const char* key, std::function<void(C&, const R&)> read)
{
    table.emplace(key, std::move(read));
}

} // namespace

// All classes write into the same TControlSettings, so a key that two classes share, such as
// Caption here and in TButtonClass, fills the same member. What differs by class is which keys its
// table holds.
void TLabelClass::AddSettings(TTable& table)
{
    Add(table, "Caption", [](C& c, const R& r) { c.caption = r.String(); });
    Add(table, "AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
}

void TEditClass::AddSettings(TTable& table)
{
    Add(table, "Text", [](C& c, const R& r) { c.text = r.String(); });
    Add(table, "ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
    Add(table, "MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0); });
    Add(table, "AutoSelect", [](C& c, const R& r) { c.autoSelect = r.Boolean(); });
    Add(table, "AutoSize", [](C& c, const R& r) { c.autoSize = r.Boolean(); });
    Add(table, "HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
    Add(table, "AccessibleLabel", [](C& c, const R& r) { c.accessibleLabel = r.Identifier(); });
}

// Adds no Text reader, unlike TEditClass.
void TMemoClass::AddSettings(TTable& table)
{
    Add(table, "ReadOnly", [](C& c, const R& r) { c.readOnly = r.Boolean(); });
    // A memo takes no length limit: adding lines must never fail.
    Add(table, "MaxLength", [](C& c, const R& r) { c.maxLength = r.Integer(0, 0); });
    Add(table, "HideSelection", [](C& c, const R& r) { c.hideSelection = r.Boolean(); });
    Add(table, "WantReturns", [](C& c, const R& r) { c.wantReturns = r.Boolean(); });
    Add(table, "WantTabs", [](C& c, const R& r) { c.wantTabs = r.Boolean(); });
    Add(table, "WordWrap", [](C& c, const R& r) { c.wordWrap = r.Boolean(); });
    // The map's keys are the words as the layout spells them; "ssNone" here is text and has
    // nothing to do with the modifier ssNone in Keys.h.
    Add(table, "ScrollBars", [](C& c, const R& r) {
        c.scrollBars = r.OneOf(std::map<std::string, TScrollStyle, std::less<>> {
            { "ssNone", TScrollStyle::None },
            { "ssHorizontal", TScrollStyle::Horizontal },
            { "ssVertical", TScrollStyle::Vertical },
            { "ssBoth", TScrollStyle::Both },
        });
    });
    // Keeps just the handler's name; BindEvents turns it into a handler later, from the control's
    // settings.
    Add(table, "OnDblClick", [](C& c, const R& r) { c.onDblClick = r.Identifier(); });
}

void TButtonClass::AddSettings(TTable& table)
{
    Add(table, "Caption", [](C& c, const R& r) { c.caption = r.String(); });
    Add(table, "Default", [](C& c, const R& r) { c.defaultButton = r.Boolean(); });
    Add(table, "Cancel", [](C& c, const R& r) { c.cancel = r.Boolean(); });
    Add(table, "OnClick", [](C& c, const R& r) { c.onClick = r.Identifier(); });
}

// Walks the registry until the entry with this id. For Edit, the label entry sets false and lets
// the walk go on, then the edit entry sets true and ends it, so the memo and button are not
// visited.
bool TakesFocus(TControlClass controlClass)
{
    bool takesFocus = false;
    ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        // Set before the ids are compared, so it holds the value of the entry visited last, which
        // is the matching one as each TControlClass value has an entry.
        takesFocus = Entry::takesFocus;
        return Entry::id == controlClass;
    });
    return takesFocus;
}

} // namespace kelvora::layout
