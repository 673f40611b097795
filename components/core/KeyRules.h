// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The keyboard and focus rules of a form, as pure functions over its layout:
// what Tab, Enter and Escape do in the focused control, which button a key
// clicks, where Tab moves the focus and which characters a control must not
// see.
//
// A toolkit translates its own key event into TKey and the modifiers, asks
// the form (TForm::Impl::ApplyKey: the form's shortcuts, ShortCuts.h, then
// KeyAction), and performs the answer with its native calls; it decides
// none of this itself. KeyAction is a table of rules (KeyRules.cpp). Nothing here reads a window:
// the state that only the toolkit knows (whether a control is enabled and visible now) comes in as
// a function.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "components/Keys.h"
#include "components/core/FormLayout.h"

namespace kelvora::keys {

// The keys and modifiers of the layer (components/Keys.h). The rules know
// Tab, Enter (the keypad's too) and Escape; every other key the focused
// control handles by itself.
using kelvora::TKey;
using kelvora::TShiftState;

enum class TKeyAction {
    Pass, // the focused control handles the key as its own
    LineBreak, // the focused memo inserts a line break (unless read-only)
    ClickDefault, // the active button is clicked (ButtonFor)
    ClickCancel, // the cancel button is clicked (ButtonFor)
    FocusNext, // the focus moves on in tab order (NextInTabOrder)
    FocusPrevious, // and back
    Swallow, // nothing happens, and the control does not see the key
};

// What key with modifiers (TShiftState bits) does while focused has the focus,
// by the table of rules:
// - Tab moves the focus, forward or with Shift backward, unless Ctrl or Alt
//   is held or the control is a memo that wants tabs (then it is the
//   control's).
// - Enter in a memo that wants returns is a line break, with Shift or Ctrl
//   too; with Alt it does nothing. Elsewhere it clicks the active button
//   when neither Shift, Ctrl nor Alt is held, and does nothing otherwise.
// - Escape clicks the cancel button when no modifier is held; no control
//   ever gets it.
[[nodiscard]] TKeyAction KeyAction(
    TKey key, unsigned modifiers, const layout::TControlSettings& focused);

// Whether a character message must be kept from focused: a tab, CR or LF
// that the rules above have dealt with (all but a memo's own), and Escape.
[[nodiscard]] bool SwallowsCharacter(char32_t character, const layout::TControlSettings& focused);

// Whether the control at an index of the layout's controls is enabled and
// visible now, so that it can take the focus or a click.
using TTakesInput = std::function<bool(std::size_t control)>;

// The button that ClickDefault or ClickCancel clicks, as an index of the
// layout's controls, or none. ClickDefault: the focused control when it is a
// button, else the first button with Default True. ClickCancel: the first
// button with Cancel True. A button that cannot take input is clicked by
// no key. Any other action clicks nothing.
[[nodiscard]] std::optional<std::size_t> ButtonFor(TKeyAction action,
    const layout::TFormLayout& form, std::optional<std::size_t> focused,
    const TTakesInput& takesInput);

// Where Tab (forward) or Shift+Tab moves the focus from the control at from:
// the next control of the tab sequence (TabSequence) that can take input,
// wrapping around at either end. From a control outside the sequence, or
// none, forward starts at the first and backward at the last. None when no
// control of the sequence can take input.
[[nodiscard]] std::optional<std::size_t> NextInTabOrder(const layout::TFormLayout& form,
    std::optional<std::size_t> from, bool forward, const TTakesInput& takesInput);

// What entering a control by the keyboard (Tab, Shift+Tab) does to its text.
enum class TEntrySelection {
    Unchanged, // the caret and the selection stay as they were
    SelectAll, // the whole text is selected
    CaretAtEnd, // nothing is selected and the caret goes after the text
};

// An edit box with AutoSelect selects its whole text, one without puts the
// caret at its end; any other control is left as it was. A click never
// selects.
[[nodiscard]] TEntrySelection SelectionOnKeyboardEntry(const layout::TControlSettings& control);

} // namespace kelvora::keys
