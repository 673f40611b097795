// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What a word of an input text is.
//
// A text is trimmed of blank bytes (0x00 to 0x20) at both ends only; inside,
// the space 0x20 alone separates words and a run of spaces counts as one
// separator. A tab, a line break, NUL or the no-break space 0xA0 inside the
// text belongs to the word that holds it. An empty or blank text has exactly
// one word, the empty one. Words come back byte for byte as the text holds
// them: nothing is upper-cased or converted.
//
// Both functions reduce the text afresh on every call (O(length) each), so
// walking all words with them is quadratic: BuildResultLine in ResultLine.h
// makes the same words in one pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora {

// The number of words of text, at least 1.
//   WordCount("")              == 1   (the empty word)
//   WordCount("  Zorp   Quell ") == 2
//   WordCount("a \t b")        == 3   (the lone tab is a word)
[[nodiscard]] std::int64_t WordCount(std::string_view text);

// Word number n of text, counted from 1; any n of 1 or less gives the first
// word. For n above WordCount(text) the result is the last byte of the
// trimmed text (for "Zorp Quell" and n = 3: "l"), or the empty text when the
// text is blank: the scan that looks for the n-th word stops at the end of the
// text and what stands from there to the end is that one byte.
[[nodiscard]] std::string GetWord(std::string_view text, std::int64_t n);

} // namespace kelvora
