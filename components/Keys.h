// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The keys of the keyboard as the component layer names them, and the
// modifier keys held with them: one vocabulary for the keyboard rules and
// the form's shortcuts (components/core/KeyRules.h), which each toolkit
// translates its whole keyboard into once, and for the test driver
// (TestDriver.h), which presses them. A letter or digit key is named by what
// it types without Shift in the keyboard's layout (Ctrl+L is the key that
// types l); the keypad's Enter is KeypadEnter, which the rules take as
// Enter; Shift+Tab is Tab with ssShift. Other is any key without a name here
// (a media key, a dead key).
#pragma once

namespace kelvora {

enum class TKey {
    Other,
    Enter,
    KeypadEnter,
    Tab,
    Space,
    Escape,
    Backspace,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Up,
    Right,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    D0,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// The modifier keys held with a key, as a set of bits.
enum TShiftState : unsigned {
    ssNone = 0,
    ssShift = 1U << 0U,
    ssCtrl = 1U << 1U,
    ssAlt = 1U << 2U,
};

// The keys of a run that the toolkits translate by their own runs of key
// codes: the nth letter, digit or function key.
[[nodiscard]] constexpr TKey Letter(int index) // 0 for A
{
    return static_cast<TKey>(static_cast<int>(TKey::A) + index);
}
[[nodiscard]] constexpr TKey Digit(int index)
{
    return static_cast<TKey>(static_cast<int>(TKey::D0) + index);
}
[[nodiscard]] constexpr TKey FunctionKey(int number) // 1 for F1
{
    return static_cast<TKey>(static_cast<int>(TKey::F1) + number - 1);
}
// Where key lies in its run, or -1: the letter's index, the digit, the
// function key's number.
[[nodiscard]] constexpr int LetterIndex(TKey key)
{
    const int at = static_cast<int>(key) - static_cast<int>(TKey::A);
    return at >= 0 && at < 26 ? at : -1;
}
[[nodiscard]] constexpr int DigitIndex(TKey key)
{
    const int at = static_cast<int>(key) - static_cast<int>(TKey::D0);
    return at >= 0 && at < 10 ? at : -1;
}
[[nodiscard]] constexpr int FunctionKeyNumber(TKey key)
{
    const int at = static_cast<int>(key) - static_cast<int>(TKey::F1);
    return at >= 0 && at < 12 ? at + 1 : -1;
}

} // namespace kelvora
