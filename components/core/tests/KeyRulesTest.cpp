// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/KeyRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace kelvora::keys {
namespace {

using layout::TControlClass;
using layout::TControlSettings;

// The settings of a control of the class; WantReturns and WantTabs are a
// memo's and left out of any other. The rules read only a memo's and an edit
// box's own settings; every other class has just what all controls have.
std::shared_ptr<TControlSettings> Control(
    TControlClass controlClass, bool wantReturns = true, bool wantTabs = false)
{
    std::shared_ptr<TControlSettings> control;
    if (controlClass == TControlClass::Memo) {
        auto memo = std::make_shared<layout::TMemoSettings>();
        memo->wantReturns = wantReturns;
        memo->wantTabs = wantTabs;
        control = memo;
    } else if (controlClass == TControlClass::Edit) {
        control = std::make_shared<layout::TEditSettings>();
    } else {
        control = std::make_shared<TControlSettings>();
    }
    control->controlClass = controlClass;
    return control;
}

TEST(KeyAction, FollowsTheFormsKeyboardRules)
{
    constexpr auto edit = TControlClass::Edit;
    constexpr auto memo = TControlClass::Memo;
    constexpr auto button = TControlClass::Button;
    const struct {
        TKey key;
        unsigned modifiers;
        TControlClass focused;
        bool wantReturns;
        bool wantTabs;
        TKeyAction expected;
    } cases[] = {
        // Tab and Shift+Tab move the focus, in memos too; Ctrl or Alt leave
        // the key to the control, and so does a memo that wants tabs.
        { TKey::Tab, ssNone, edit, true, false, TKeyAction::FocusNext },
        { TKey::Tab, ssShift, edit, true, false, TKeyAction::FocusPrevious },
        { TKey::Tab, ssNone, memo, true, false, TKeyAction::FocusNext },
        { TKey::Tab, ssShift, memo, true, false, TKeyAction::FocusPrevious },
        { TKey::Tab, ssNone, button, true, false, TKeyAction::FocusNext },
        { TKey::Tab, ssCtrl, edit, true, false, TKeyAction::Pass },
        { TKey::Tab, ssAlt, memo, true, false, TKeyAction::Pass },
        { TKey::Tab, ssCtrl | ssShift, memo, true, false, TKeyAction::Pass },
        { TKey::Tab, ssNone, memo, true, true, TKeyAction::Pass },
        { TKey::Tab, ssShift, memo, true, true, TKeyAction::Pass },
        // WantTabs belongs to memos: an edit box has none.
        { TKey::Tab, ssNone, edit, true, true, TKeyAction::FocusNext },
        // The default-button rule: plain Enter anywhere but in a memo that
        // wants returns, and never with Shift, Ctrl or Alt.
        { TKey::Enter, ssNone, edit, true, false, TKeyAction::ClickDefault },
        { TKey::Enter, ssNone, button, true, false, TKeyAction::ClickDefault },
        { TKey::Enter, ssShift, edit, true, false, TKeyAction::Swallow },
        { TKey::Enter, ssCtrl, edit, true, false, TKeyAction::Swallow },
        { TKey::Enter, ssAlt, button, true, false, TKeyAction::Swallow },
        { TKey::Enter, ssNone, memo, false, false, TKeyAction::ClickDefault },
        { TKey::Enter, ssShift, memo, false, false, TKeyAction::Swallow },
        // A memo that wants returns takes Enter as a line break, with Shift
        // or Ctrl too; with Alt nothing happens.
        { TKey::Enter, ssNone, memo, true, false, TKeyAction::LineBreak },
        { TKey::Enter, ssShift, memo, true, false, TKeyAction::LineBreak },
        { TKey::Enter, ssCtrl, memo, true, false, TKeyAction::LineBreak },
        { TKey::Enter, ssAlt, memo, true, false, TKeyAction::Swallow },
        { TKey::Enter, ssCtrl | ssAlt, memo, true, false, TKeyAction::Swallow },
        // WantReturns belongs to memos: an edit box offers Enter to the form.
        { TKey::Enter, ssNone, edit, true, true, TKeyAction::ClickDefault },
        // Escape reaches no control; plain, it clicks the cancel button.
        { TKey::Escape, ssNone, edit, true, false, TKeyAction::ClickCancel },
        { TKey::Escape, ssNone, memo, true, true, TKeyAction::ClickCancel },
        { TKey::Escape, ssShift, button, true, false, TKeyAction::Swallow },
        { TKey::Escape, ssAlt, memo, true, false, TKeyAction::Swallow },
        // Every other key is the control's, with any modifier.
        { TKey::Other, ssNone, button, true, false, TKeyAction::Pass },
        { TKey::Other, ssCtrl | ssAlt, memo, true, false, TKeyAction::Pass },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyAction(c.key, c.modifiers, *Control(c.focused, c.wantReturns, c.wantTabs)),
            c.expected)
            << "key " << static_cast<int>(c.key) << ", modifiers " << c.modifiers << ", class "
            << static_cast<int>(c.focused) << ", wantReturns " << c.wantReturns << ", wantTabs "
            << c.wantTabs;
    }
}

TEST(SwallowsCharacter, KeepsTheRulesKeysFromAllButTheMemoThatWantsThem)
{
    const auto edit = Control(TControlClass::Edit);
    const auto memo = Control(TControlClass::Memo, true, false);
    const auto tabMemo = Control(TControlClass::Memo, false, true);
    const struct {
        char32_t character;
        const TControlSettings* focused;
        bool swallowed;
    } cases[] = {
        { U'\t', edit.get(), true }, { U'\t', memo.get(), true }, { U'\t', tabMemo.get(), false },
        { U'\r', edit.get(), true }, { U'\n', edit.get(), true }, { U'\r', memo.get(), false },
        { U'\n', memo.get(), false }, { U'\r', tabMemo.get(), true }, { 0x1B, edit.get(), true },
        { 0x1B, memo.get(), true }, { U' ', edit.get(), false }, { U'a', memo.get(), false },
        { 0x0151, edit.get(), false }, // ő
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SwallowsCharacter(c.character, *c.focused), c.swallowed)
            << "U+" << std::hex << static_cast<unsigned>(c.character) << " in class "
            << static_cast<int>(c.focused->controlClass);
    }
}

// Seven controls in creation order; the tab order is Edit1, Memo1, Button1,
// Edit2 (Label1 and the two with TabStop False are left out).
constexpr const char* tabForm = R"(
[frmTest: TfrmTest]
[Label1: TLabel]
[Button1: TButton]
TabOrder = 2
[Edit1: TEdit]
TabOrder = 0
[Memo1: TMemo]
TabOrder = 1
[Edit2: TEdit]
TabOrder = 3
[Edit3: TEdit]
TabStop = False
[Cancel1: TButton]
Cancel = True
TabStop = False
)";
constexpr std::size_t label1 = 0, button1 = 1, edit1 = 2, memo1 = 3, edit2 = 4, edit3 = 5,
                      cancel1 = 6;

// Every control takes input except those in the set.
TTakesInput AllBut(std::set<std::size_t> unable)
{
    return [unable](std::size_t control) { return unable.count(control) == 0; };
}

TEST(NextInTabOrder, WalksTheTabSequenceWrappingAndSkippingWhatCannotTakeInput)
{
    const layout::TFormLayout form = layout::ParseFormLayout(tabForm);
    const std::optional<std::size_t> none;
    const struct {
        std::optional<std::size_t> from;
        bool forward;
        std::set<std::size_t> unable;
        std::optional<std::size_t> expected;
    } cases[] = {
        { edit1, true, {}, memo1 },
        { memo1, true, {}, button1 },
        { button1, true, {}, edit2 },
        { edit2, true, {}, edit1 }, // wraps
        { edit1, false, {}, edit2 }, // wraps backward
        { button1, false, {}, memo1 },
        { memo1, true, { button1 }, edit2 }, // disabled or hidden: skipped
        { edit2, true, { edit1, memo1 }, button1 },
        { edit1, true, { memo1, button1, edit2 }, edit1 }, // only itself left
        { edit1, true, { edit1, memo1, button1, edit2 }, none },
        { none, true, {}, edit1 }, // no focus yet: the first
        { none, false, {}, edit2 }, // or the last
        { label1, true, {}, edit1 }, // outside the sequence
        { edit3, false, {}, edit2 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextInTabOrder(form, c.from, c.forward, AllBut(c.unable)), c.expected)
            << "from " << (c.from ? form.controls[*c.from]->name : std::string("none"))
            << (c.forward ? " forward" : " backward");
    }
    EXPECT_EQ(NextInTabOrder(layout::ParseFormLayout("[frmEmpty: TfrmEmpty]\n[Label1: TLabel]\n"),
                  none, true, AllBut({})),
        none);
}

TEST(ButtonFor, TheFocusedButtonElseTheDefaultOneAndTheCancelOne)
{
    layout::TFormLayout form = layout::ParseFormLayout(tabForm);
    auto& button = static_cast<layout::TButtonSettings&>(*form.controls[button1]);
    button.defaultButton = true;
    const std::optional<std::size_t> none;
    const struct {
        TKeyAction action;
        std::optional<std::size_t> focused;
        std::set<std::size_t> unable;
        std::optional<std::size_t> expected;
    } cases[] = {
        { TKeyAction::ClickDefault, edit1, {}, button1 },
        { TKeyAction::ClickDefault, none, {}, button1 },
        { TKeyAction::ClickDefault, cancel1, {}, cancel1 }, // the focused button
        { TKeyAction::ClickDefault, edit1, { button1 }, none }, // disabled: no click
        { TKeyAction::ClickCancel, edit1, {}, cancel1 },
        { TKeyAction::ClickCancel, button1, {}, cancel1 }, // not the focused one
        { TKeyAction::ClickCancel, edit1, { cancel1 }, none },
        { TKeyAction::FocusNext, button1, {}, none },
        { TKeyAction::Pass, button1, {}, none },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonFor(c.action, form, c.focused, AllBut(c.unable)), c.expected)
            << "action " << static_cast<int>(c.action) << " focused "
            << (c.focused ? form.controls[*c.focused]->name : std::string("none"));
    }
    button.defaultButton = false;
    EXPECT_EQ(ButtonFor(TKeyAction::ClickDefault, form, edit1, AllBut({})), none);
}

TEST(SelectionOnKeyboardEntry, AllOnlyInAnEditBoxWithAutoSelectElseTheCaretAtItsEnd)
{
    layout::TEditSettings edit;
    edit.controlClass = TControlClass::Edit;
    EXPECT_EQ(SelectionOnKeyboardEntry(edit), TEntrySelection::SelectAll);
    edit.autoSelect = false;
    EXPECT_EQ(SelectionOnKeyboardEntry(edit), TEntrySelection::CaretAtEnd);
    EXPECT_EQ(SelectionOnKeyboardEntry(*Control(TControlClass::Memo)), TEntrySelection::Unchanged);
    EXPECT_EQ(
        SelectionOnKeyboardEntry(*Control(TControlClass::Button)), TEntrySelection::Unchanged);
}

} // namespace
} // namespace kelvora::keys
