// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Windows' virtual keys as the layer names them (components/Keys.h), both
// ways: the whole keyboard, translated once, for the controls' key messages
// and for the test driver that posts them.
#include <array>
#include <utility>

#include "components/win32/Win32Impl.h"

namespace kelvora::win32 {
namespace {

// Every named key outside the runs of letters, digits and function keys,
// with its virtual key and whether a keyboard sends it as an extended key
// (the keypad's Enter is the extended VK_RETURN).
struct TNamedKey {
    TKey key;
    WORD virtualKey;
    bool extended;
};
constexpr std::array<TNamedKey, 16> namedKeys { {
    { TKey::Enter, VK_RETURN, false },
    { TKey::KeypadEnter, VK_RETURN, true },
    { TKey::Tab, VK_TAB, false },
    { TKey::Space, VK_SPACE, false },
    { TKey::Escape, VK_ESCAPE, false },
    { TKey::Backspace, VK_BACK, false },
    { TKey::Insert, VK_INSERT, true },
    { TKey::Delete, VK_DELETE, true },
    { TKey::Home, VK_HOME, true },
    { TKey::End, VK_END, true },
    { TKey::PageUp, VK_PRIOR, true },
    { TKey::PageDown, VK_NEXT, true },
    { TKey::Left, VK_LEFT, true },
    { TKey::Up, VK_UP, true },
    { TKey::Right, VK_RIGHT, true },
    { TKey::Down, VK_DOWN, true },
} };

} // namespace

TKey KeyOf(WPARAM virtualKey, LPARAM keyData)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return Letter(static_cast<int>(virtualKey - 'A'));
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return Digit(static_cast<int>(virtualKey - '0'));
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        return FunctionKey(static_cast<int>(virtualKey - VK_F1) + 1);
    }
    const bool extended = (static_cast<unsigned long>(keyData) & (1UL << 24U)) != 0;
    for (const TNamedKey& named : namedKeys) {
        // Only Enter tells its two keys apart by the extended bit.
        if (named.virtualKey == virtualKey
            && (named.virtualKey != VK_RETURN || named.extended == extended)) {
            return named.key;
        }
    }
    return TKey::Other;
}

TVirtualKey VirtualKeyOf(TKey key)
{
    if (const int at = LetterIndex(key); at >= 0) {
        return { static_cast<WORD>('A' + at), false };
    }
    if (const int at = DigitIndex(key); at >= 0) {
        return { static_cast<WORD>('0' + at), false };
    }
    if (const int number = FunctionKeyNumber(key); number > 0) {
        return { static_cast<WORD>(VK_F1 + number - 1), false };
    }
    for (const TNamedKey& named : namedKeys) {
        if (named.key == key) {
            return { named.virtualKey, named.extended };
        }
    }
    return {};
}

} // namespace kelvora::win32
