// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What an edit box takes of a text that is pasted, dropped or set into it:
// the text up to its first CR or LF, the rest dropped. An edit box holds one
// line, and a line break that reached it would split the result line that
// its text makes in two. The Windows single-line edit control cuts a paste
// this way; every toolkit applies this one rule so that the boxes agree.
//
// It works on code units of any width (UTF-8, UTF-16), since CR and LF are
// single code units in all of them and never part of another character.
// Embedded NULs and every other character are kept. It does not trim.
#pragma once

#include <string_view>

namespace kelvora::rules {

// The part of text before its first CR or LF: "a\nb", "a\rb" and "a\r\nb"
// give "a", "\nb" gives "", a text without a line break is returned whole.
template <class Char>
[[nodiscard]] constexpr std::basic_string_view<Char> SingleLineText(
    std::basic_string_view<Char> text)
{
    constexpr Char lineBreaks[] = { Char('\r'), Char('\n') };
    return text.substr(0, text.find_first_of(lineBreaks, 0, 2));
}

} // namespace kelvora::rules
