// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The browser's keys as the layer names them (components/Keys.h), both
// ways: the whole keyboard, translated once from a key event's keyCode and
// location (the browser's virtual key codes, the Windows API's), for the
// page's key events and for the test driver that dispatches them.
#include <array>
#include <string>

#include "components/web/WebImpl.h"

namespace kelvora::web {
namespace {

constexpr int numpad = 3; // KeyboardEvent.DOM_KEY_LOCATION_NUMPAD

// Every named key outside the runs of letters, digits and function keys.
const std::array<TWebKey, 16> namedKeys { {
    { TKey::Enter, 13, 0, "Enter", "Enter", "\r" },
    { TKey::KeypadEnter, 13, numpad, "Enter", "NumpadEnter", "\r" },
    { TKey::Tab, 9, 0, "Tab", "Tab", "" },
    { TKey::Space, 32, 0, " ", "Space", " " },
    { TKey::Escape, 27, 0, "Escape", "Escape", "" },
    { TKey::Backspace, 8, 0, "Backspace", "Backspace", "" },
    { TKey::Insert, 45, 0, "Insert", "Insert", "" },
    { TKey::Delete, 46, 0, "Delete", "Delete", "" },
    { TKey::Home, 36, 0, "Home", "Home", "" },
    { TKey::End, 35, 0, "End", "End", "" },
    { TKey::PageUp, 33, 0, "PageUp", "PageUp", "" },
    { TKey::PageDown, 34, 0, "PageDown", "PageDown", "" },
    { TKey::Left, 37, 0, "ArrowLeft", "ArrowLeft", "" },
    { TKey::Up, 38, 0, "ArrowUp", "ArrowUp", "" },
    { TKey::Right, 39, 0, "ArrowRight", "ArrowRight", "" },
    { TKey::Down, 40, 0, "ArrowDown", "ArrowDown", "" },
} };

} // namespace

TKey KeyOf(int keyCode, int location)
{
    if (keyCode >= 'A' && keyCode <= 'Z') {
        return Letter(keyCode - 'A');
    }
    if (keyCode >= '0' && keyCode <= '9') {
        return Digit(keyCode - '0');
    }
    if (keyCode >= 112 && keyCode <= 123) {
        return FunctionKey(keyCode - 111);
    }
    for (const TWebKey& named : namedKeys) {
        // Only Enter tells its two keys apart by the location.
        if (named.keyCode == keyCode
            && (keyCode != 13 || (named.location == numpad) == (location == numpad))) {
            return named.key;
        }
    }
    return TKey::Other;
}

TWebKey WebKeyOf(TKey key)
{
    if (const int at = LetterIndex(key); at >= 0) {
        const char lower = static_cast<char>('a' + at);
        const char upper = static_cast<char>('A' + at);
        return { key, upper, 0, std::string(1, lower), std::string("Key") + upper,
            std::string(1, lower) };
    }
    if (const int at = DigitIndex(key); at >= 0) {
        const char digit = static_cast<char>('0' + at);
        return { key, digit, 0, std::string(1, digit), std::string("Digit") + digit,
            std::string(1, digit) };
    }
    if (const int number = FunctionKeyNumber(key); number > 0) {
        const std::string name = "F" + std::to_string(number);
        return { key, 111 + number, 0, name, name, "" };
    }
    for (const TWebKey& named : namedKeys) {
        if (named.key == key) {
            return named;
        }
    }
    return {};
}

} // namespace kelvora::web
