// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Values of single bytes and of whole words, and the repeated digit sum.
//
// Letters count by a nine-step cycle (A=1 ... I=9, J=1 ... R=9, S=1 ... Z=8),
// digits by their face value, every other byte 0. These functions work on raw
// bytes: they know no locale, no code page and no Unicode, which is why a word
// has the same value in UTF-8 and in a single-byte code page such as
// Windows-1250 (only bytes below 128 carry a value).
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvora {

// The letter value of an upper-case ASCII letter: 1 + (b - 'A') mod 9 for the
// bytes 'A' to 'Z'; 0 for every other byte, lower-case letters included.
[[nodiscard]] int LetterValue(unsigned char b) noexcept;

// The face value of an ASCII digit: b - '0' for '0' to '9'; 0 for every other
// byte.
[[nodiscard]] int DigitValue(unsigned char b) noexcept;

// The repeated digit sum. A value below 10 is returned unchanged, negative
// values included (no caller passes one); any n of 10 or more gives
// 1 + (n - 1) mod 9, so a positive multiple of 9 gives 9, never 0. It works
// in 64 bits so that the sum of any text that fits in memory is exact.
[[nodiscard]] std::int64_t ReduceNumber(std::int64_t n) noexcept;

// The value of a word, 0 to 9: the sum over its bytes, where 'a' to 'z' count
// as their upper-case letters and everything else that is not a letter or a
// digit counts 0 (spaces, controls, NUL, punctuation, bytes 128 to 255),
// reduced with ReduceNumber. The empty word has value 0. The sum is kept in
// 64 bits, so words of any length get their exact value.
[[nodiscard]] int WordValue(std::string_view word) noexcept;

} // namespace kelvora
