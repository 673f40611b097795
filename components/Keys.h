// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The keys that the component layer names, and the modifier keys held with
// them: one vocabulary for the keyboard rules (components/core/KeyRules.h),
// which a toolkit translates its key events into, and for the test driver
// (TestDriver.h), which presses them. Other keys are Other to the rules; the
// keypad's Enter is Enter to them, and Shift+Tab is Tab with ssShift.
#pragma once

namespace kelvora {

enum class TKey { Enter, KeypadEnter, Tab, Space, Escape, Home, End, Other };

// The modifier keys held with a key, as a set of bits.
enum TShiftState : unsigned {
    ssNone = 0,
    ssShift = 1U << 0U,
    ssCtrl = 1U << 1U,
    ssAlt = 1U << 2U,
};

} // namespace kelvora
