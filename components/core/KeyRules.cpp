// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/KeyRules.h"

#include <algorithm>

namespace kelvora::keys {
namespace {

using layout::TControlClass;

// The memo's settings, or nullptr for a control of another class.
const layout::TMemoSettings* AsMemo(const layout::TControlSettings& control)
{
    return control.controlClass == TControlClass::Memo ? &layout::As<layout::TMemoSettings>(control)
                                                       : nullptr;
}

bool WantsTabs(const layout::TControlSettings& control)
{
    const auto* memo = AsMemo(control);
    return memo != nullptr && memo->wantTabs;
}

bool WantsReturns(const layout::TControlSettings& control)
{
    const auto* memo = AsMemo(control);
    return memo != nullptr && memo->wantReturns;
}

// Which modifiers a rule is for.
enum class THeld {
    Any,
    None, // neither Shift, Ctrl nor Alt
    Shift, // Shift, with or without others
    Alt,
    CtrlOrAlt,
};

bool Holds(THeld held, unsigned modifiers)
{
    switch (held) {
    case THeld::Any:
        return true;
    case THeld::None:
        return (modifiers & (ssShift | ssCtrl | ssAlt)) == 0;
    case THeld::Shift:
        return (modifiers & ssShift) != 0;
    case THeld::Alt:
        return (modifiers & ssAlt) != 0;
    case THeld::CtrlOrAlt:
        return (modifiers & (ssCtrl | ssAlt)) != 0;
    }
    return false;
}

// Which focused control a rule is for.
enum class TFocused { Any, MemoWantingTabs, MemoWantingReturns };

bool Fits(TFocused wanted, const layout::TControlSettings& focused)
{
    switch (wanted) {
    case TFocused::Any:
        return true;
    case TFocused::MemoWantingTabs:
        return WantsTabs(focused);
    case TFocused::MemoWantingReturns:
        return WantsReturns(focused);
    }
    return false;
}

struct TKeyRule {
    TKey key;
    THeld held;
    TFocused focused;
    TKeyAction action;
};

// The keyboard rules: the first row that fits a key (the keypad's Enter as
// Enter), its modifiers and the focused control says what happens; a key
// that no row fits is the control's (Pass).
constexpr TKeyRule keyRules[] = {
    // Tab moves the focus, forward or with Shift backward, unless Ctrl or
    // Alt is held or the control is a memo that wants tabs.
    { TKey::Tab, THeld::CtrlOrAlt, TFocused::Any, TKeyAction::Pass },
    { TKey::Tab, THeld::Any, TFocused::MemoWantingTabs, TKeyAction::Pass },
    { TKey::Tab, THeld::Shift, TFocused::Any, TKeyAction::FocusPrevious },
    { TKey::Tab, THeld::Any, TFocused::Any, TKeyAction::FocusNext },
    // Enter in a memo that wants returns is a line break, with Shift or
    // Ctrl too; with Alt it does nothing.
    { TKey::Enter, THeld::Alt, TFocused::MemoWantingReturns, TKeyAction::Swallow },
    { TKey::Enter, THeld::Any, TFocused::MemoWantingReturns, TKeyAction::LineBreak },
    // Elsewhere it clicks the active button when neither Shift, Ctrl nor Alt
    // is held, and does nothing otherwise.
    { TKey::Enter, THeld::None, TFocused::Any, TKeyAction::ClickDefault },
    { TKey::Enter, THeld::Any, TFocused::Any, TKeyAction::Swallow },
    // Escape clicks the cancel button when no modifier is held; no control
    // ever gets it.
    { TKey::Escape, THeld::None, TFocused::Any, TKeyAction::ClickCancel },
    { TKey::Escape, THeld::Any, TFocused::Any, TKeyAction::Swallow },
};

} // namespace

TKeyAction KeyAction(TKey key, unsigned modifiers, const layout::TControlSettings& focused)
{
    const TKey rulesKey = key == TKey::KeypadEnter ? TKey::Enter : key;
    for (const TKeyRule& rule : keyRules) {
        if (rule.key == rulesKey && Holds(rule.held, modifiers) && Fits(rule.focused, focused)) {
            return rule.action;
        }
    }
    return TKeyAction::Pass;
}

bool SwallowsCharacter(char32_t character, const layout::TControlSettings& focused)
{
    switch (character) {
    case U'\t':
        return !WantsTabs(focused);
    case U'\r':
    case U'\n':
        return !WantsReturns(focused);
    case 0x1B:
        return true;
    default:
        return false;
    }
}

std::optional<std::size_t> ButtonFor(TKeyAction action, const layout::TFormLayout& form,
    std::optional<std::size_t> focused, const TTakesInput& takesInput)
{
    if (action != TKeyAction::ClickDefault && action != TKeyAction::ClickCancel) {
        return std::nullopt;
    }
    const auto& controls = form.controls;
    const auto isButton
        = [&controls](std::size_t i) { return controls[i]->controlClass == TControlClass::Button; };
    std::optional<std::size_t> button;
    if (action == TKeyAction::ClickDefault && focused && *focused < controls.size()
        && isButton(*focused)) {
        button = focused;
    }
    for (std::size_t i = 0; !button && i < controls.size(); ++i) {
        if (!isButton(i)) {
            continue;
        }
        const auto& settings = layout::As<layout::TButtonSettings>(*controls[i]);
        if (action == TKeyAction::ClickDefault ? settings.defaultButton : settings.cancel) {
            button = i;
        }
    }
    if (button && !takesInput(*button)) {
        return std::nullopt;
    }
    return button;
}

std::optional<std::size_t> NextInTabOrder(const layout::TFormLayout& form,
    std::optional<std::size_t> from, bool forward, const TTakesInput& takesInput)
{
    const std::vector<const layout::TControlSettings*> sequence = layout::TabSequence(form);
    if (sequence.empty()) {
        return std::nullopt;
    }
    const auto indexOf = [&form](const layout::TControlSettings* control) {
        const auto found = std::find_if(form.controls.begin(), form.controls.end(),
            [control](const auto& candidate) { return candidate.get() == control; });
        return static_cast<std::size_t>(found - form.controls.begin());
    };
    const auto count = static_cast<std::ptrdiff_t>(sequence.size());
    const auto found = std::find_if(sequence.begin(), sequence.end(),
        [&](const layout::TControlSettings* control) { return from && indexOf(control) == *from; });
    std::ptrdiff_t position
        = found == sequence.end() ? (forward ? -1 : count) : found - sequence.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        position = ((forward ? position + 1 : position - 1) % count + count) % count;
        const std::size_t next = indexOf(sequence[static_cast<std::size_t>(position)]);
        if (takesInput(next)) {
            return next;
        }
    }
    return std::nullopt;
}

TEntrySelection SelectionOnKeyboardEntry(const layout::TControlSettings& control)
{
    if (control.controlClass != TControlClass::Edit) {
        return TEntrySelection::Unchanged;
    }
    return layout::As<layout::TEditSettings>(control).autoSelect ? TEntrySelection::SelectAll
                                                                 : TEntrySelection::CaretAtEnd;
}

} // namespace kelvora::keys
