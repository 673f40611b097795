// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A shortcut as a stored layout writes it ("Ctrl+L", "Shift+Ctrl+F5",
// "Alt+Enter"): the modifiers Shift, Ctrl and Alt, each at most once and in
// any order, joined by '+' to one key's name (KeyName). A form's layout binds
// a shortcut to a handler (FormLayout.h); the form runs the handler when the
// key is pressed with exactly those modifiers, whichever control has the
// focus, before the keyboard rules (KeyRules.h) and the control see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "components/Keys.h"

namespace kelvora::keys {

struct TShortCut {
    TKey key = TKey::Other;
    unsigned modifiers = ssNone; // TShiftState bits
};

// The name of key in a shortcut's text: "A" to "Z", "0" to "9", "F1" to
// "F12", "Enter", "Tab", "Space", "Esc", "BkSp", "Ins", "Del", "Home", "End",
// "PgUp", "PgDn", "Left", "Up", "Right", "Down"; "" for Other, and the
// keypad's Enter is "Enter" too.
[[nodiscard]] std::string KeyName(TKey key);

// The shortcut that text names, or nullopt: an unknown key or modifier, a
// modifier twice, a missing key, or anything around them (names are
// compared exactly, "ctrl+l" names nothing).
[[nodiscard]] std::optional<TShortCut> ParseShortCut(std::string_view text);

// Whether key pressed with modifiers is shortCut: the same key (the
// keypad's Enter as Enter) and the same Shift, Ctrl and Alt.
[[nodiscard]] bool IsShortCut(const TShortCut& shortCut, TKey key, unsigned modifiers);

} // namespace kelvora::keys
