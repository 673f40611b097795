// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What an edit box takes of a text that is pasted, dropped or set into it:
// the text up to its first line break, the rest dropped, and of that at most
// its length limit. An edit box holds one line, and a line break that reached
// it would split the result line that its text makes in two. The Windows
// single-line edit control cuts a paste this way; every toolkit applies these
// rules so that the boxes agree.
//
// A line break is CR, LF, U+2028 LINE SEPARATOR or U+2029 PARAGRAPH
// SEPARATOR: the results box draws each of them as a new line. Text of
// 8-bit code units is UTF-8, of wider ones UTF-16 (or UTF-32): CR and LF are
// single code units in all of them and never part of another character, and
// so are the separators' three UTF-8 bytes. Embedded NULs, invalid UTF-8 and
// every other character are kept. It does not trim.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvora::rules {

// The part of text before its first line break: "a\nb", "a\rb", "a\r\nb" and
// "a" U+2028 "b" give "a", "\nb" gives "", a text without a line break is
// returned whole.
template <class Char>
[[nodiscard]] constexpr std::basic_string_view<Char> SingleLineText(
    std::basic_string_view<Char> text)
{
    if constexpr (sizeof(Char) == 1) {
        // U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '\r' || c == '\n') {
                return text.substr(0, i);
            }
            if (c == 0xE2 && text.size() - i >= 3 && static_cast<unsigned char>(text[i + 1]) == 0x80
                && (static_cast<unsigned char>(text[i + 2]) | 1U) == 0xA9) {
                return text.substr(0, i);
            }
        }
        return text;
    } else {
        constexpr Char lineBreaks[] = { Char('\r'), Char('\n'), Char(0x2028), Char(0x2029) };
        return text.substr(0, text.find_first_of(lineBreaks, 0, 4));
    }
}

// The most UTF-16 code units that an edit box holds when its layout sets no
// limit of its own (MaxLength 0): the system edit controls' own default,
// which both the Windows edit control and QLineEdit start with. A box with
// no limit at all would take a paste that no results box can draw in time.
inline constexpr int DefaultEditLimit = 32767;

// The limit in UTF-16 code units that an edit box of the given MaxLength
// setting applies: the setting, or DefaultEditLimit for 0.
[[nodiscard]] constexpr int EditLengthLimit(int maxLength)
{
    return maxLength > 0 ? maxLength : DefaultEditLimit;
}

} // namespace kelvora::rules
