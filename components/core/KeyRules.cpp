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

} // namespace

TKeyAction KeyAction(TKey key, unsigned modifiers, const layout::TControlSettings& focused)
{
    const bool plain = (modifiers & (ssShift | ssCtrl | ssAlt)) == 0;
    switch (key) {
    case TKey::Tab:
        if ((modifiers & (ssCtrl | ssAlt)) != 0 || WantsTabs(focused)) {
            return TKeyAction::Pass;
        }
        return (modifiers & ssShift) != 0 ? TKeyAction::FocusPrevious : TKeyAction::FocusNext;
    case TKey::Enter:
    case TKey::KeypadEnter:
        if (WantsReturns(focused)) {
            return (modifiers & ssAlt) != 0 ? TKeyAction::Swallow : TKeyAction::LineBreak;
        }
        return plain ? TKeyAction::ClickDefault : TKeyAction::Swallow;
    case TKey::Escape:
        return plain ? TKeyAction::ClickCancel : TKeyAction::Swallow;
    case TKey::Space:
    case TKey::Home:
    case TKey::End:
    case TKey::Other:
        break;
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
