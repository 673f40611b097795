// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A line of kelvora-calc's input in Unicode's composed form (NFC), as the
// window and the browser compare text: "E" and a combining acute accent count
// as the one letter "É". A line that is not valid UTF-8 is left as it is, so
// text in a single-byte code page is valued byte by byte as before. U+FEFF is
// kept wherever it stands, a leading one too: it is a byte of its word.
//
// The normalisation itself is utf8proc's; this decides which lines need it.
// A code point below U+0300 is encoded with lead bytes up to 0xCB, and every
// one of them is a starter that NFC leaves alone and that composes with no
// neighbour below U+0300 (the tests check this against utf8proc). So a line
// with no byte from 0xCC up, which is every ASCII line and every Hungarian
// name, is already in NFC, and only the search for such a byte is paid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora::calc {

// The first byte of bytes that is 0xCC or above, where NFC might change a
// line; bytes.size() when there is none.
[[nodiscard]] std::size_t FindComposable(std::string_view bytes) noexcept;

// Where a line of bytes ends, and whether it needs FindComposable's search:
// lf is the place of the first LF (bytes.size() when there is none), and
// composable tells whether a byte from 0xCC up comes before it. One pass over
// a long line, in place of a search for its end and another for such a byte.
struct LineEnd {
    std::size_t lf;
    bool composable;
};
[[nodiscard]] LineEnd FindLineEnd(std::string_view bytes) noexcept;

// line in NFC when it is valid UTF-8 (in storage, which it may use), or line
// itself: when it is invalid, or already composed.
[[nodiscard]] std::string_view Composed(std::string_view line, std::string& storage);

} // namespace kelvora::calc
