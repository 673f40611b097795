// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/ShortCuts.h"

#include <array>
#include <utility>

namespace kelvora::keys {
namespace {

// The names of the keys outside the runs of letters, digits and function
// keys.
constexpr std::array<std::pair<TKey, std::string_view>, 16> namedKeys { {
    { TKey::Enter, "Enter" },
    { TKey::Tab, "Tab" },
    { TKey::Space, "Space" },
    { TKey::Escape, "Esc" },
    { TKey::Backspace, "BkSp" },
    { TKey::Insert, "Ins" },
    { TKey::Delete, "Del" },
    { TKey::Home, "Home" },
    { TKey::End, "End" },
    { TKey::PageUp, "PgUp" },
    { TKey::PageDown, "PgDn" },
    { TKey::Left, "Left" },
    { TKey::Up, "Up" },
    { TKey::Right, "Right" },
    { TKey::Down, "Down" },
    { TKey::KeypadEnter, "Enter" },
} };

constexpr std::array<std::pair<std::string_view, TShiftState>, 3> modifierNames { {
    { "Shift", ssShift },
    { "Ctrl", ssCtrl },
    { "Alt", ssAlt },
} };

std::optional<TKey> KeyNamed(std::string_view name)
{
    for (int at = 0; at < 26; ++at) {
        if (name.size() == 1 && name[0] == static_cast<char>('A' + at)) {
            return Letter(at);
        }
    }
    for (int at = 0; at < 10; ++at) {
        if (name.size() == 1 && name[0] == static_cast<char>('0' + at)) {
            return Digit(at);
        }
    }
    for (int number = 1; number <= 12; ++number) {
        if (name.size() > 1 && name[0] == 'F' && name.substr(1) == std::to_string(number)) {
            return FunctionKey(number);
        }
    }
    for (const auto& [key, keyName] : namedKeys) {
        if (name == keyName) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace

std::string KeyName(TKey key)
{
    if (const int at = LetterIndex(key); at >= 0) {
        return std::string(1, static_cast<char>('A' + at));
    }
    if (const int at = DigitIndex(key); at >= 0) {
        return std::string(1, static_cast<char>('0' + at));
    }
    if (const int number = FunctionKeyNumber(key); number > 0) {
        std::string name(1, 'F');
        name.append(std::to_string(number));
        return name;
    }
    for (const auto& [named, name] : namedKeys) {
        if (named == key) {
            return std::string(name);
        }
    }
    return {};
}

std::optional<TShortCut> ParseShortCut(std::string_view text)
{
    TShortCut shortCut;
    for (;;) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos) {
            break;
        }
        const std::string_view word = text.substr(0, plus);
        bool known = false;
        for (const auto& [name, modifier] : modifierNames) {
            if (word == name && (shortCut.modifiers & modifier) == 0) {
                shortCut.modifiers |= modifier;
                known = true;
            }
        }
        if (!known) {
            return std::nullopt;
        }
        text.remove_prefix(plus + 1);
    }
    const auto key = KeyNamed(text);
    if (!key) {
        return std::nullopt;
    }
    shortCut.key = *key;
    return shortCut;
}

bool IsShortCut(const TShortCut& shortCut, TKey key, unsigned modifiers)
{
    const auto plain = [](TKey k) { return k == TKey::KeypadEnter ? TKey::Enter : k; };
    return plain(shortCut.key) == plain(key)
        && (modifiers & (ssShift | ssCtrl | ssAlt)) == shortCut.modifiers;
}

} // namespace kelvora::keys
