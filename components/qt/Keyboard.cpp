// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Qt's keys as the layer names them (components/Keys.h), both ways: the
// whole keyboard, translated once, for the form's key events and for the
// test driver that presses them.
#include <array>
#include <utility>

#include "components/qt/QtImpl.h"

namespace kelvora::qt {
namespace {

// Every named key outside the runs of letters, digits and function keys,
// with its Qt key; where two Qt keys are one of the layer's, the first is
// the one that a press of it sends.
constexpr std::array<std::pair<Qt::Key, TKey>, 17> namedKeys { {
    { Qt::Key_Return, TKey::Enter },
    { Qt::Key_Enter, TKey::KeypadEnter },
    { Qt::Key_Tab, TKey::Tab },
    { Qt::Key_Backtab, TKey::Tab }, // Shift+Tab, with Shift among the modifiers
    { Qt::Key_Space, TKey::Space },
    { Qt::Key_Escape, TKey::Escape },
    { Qt::Key_Backspace, TKey::Backspace },
    { Qt::Key_Insert, TKey::Insert },
    { Qt::Key_Delete, TKey::Delete },
    { Qt::Key_Home, TKey::Home },
    { Qt::Key_End, TKey::End },
    { Qt::Key_PageUp, TKey::PageUp },
    { Qt::Key_PageDown, TKey::PageDown },
    { Qt::Key_Left, TKey::Left },
    { Qt::Key_Up, TKey::Up },
    { Qt::Key_Right, TKey::Right },
    { Qt::Key_Down, TKey::Down },
} };

} // namespace

TKey KeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return Letter(qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return Digit(qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return FunctionKey(qtKey - Qt::Key_F1 + 1);
    }
    for (const auto& [code, key] : namedKeys) {
        if (code == qtKey) {
            return key;
        }
    }
    return TKey::Other;
}

Qt::Key QtKeyOf(TKey key)
{
    if (const int at = LetterIndex(key); at >= 0) {
        return static_cast<Qt::Key>(Qt::Key_A + at);
    }
    if (const int at = DigitIndex(key); at >= 0) {
        return static_cast<Qt::Key>(Qt::Key_0 + at);
    }
    if (const int number = FunctionKeyNumber(key); number > 0) {
        return static_cast<Qt::Key>(Qt::Key_F1 + number - 1);
    }
    for (const auto& [code, named] : namedKeys) {
        if (named == key) {
            return code;
        }
    }
    return Qt::Key_unknown;
}

} // namespace kelvora::qt
