// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The application's title, from the executable's name, and the text of the
// error reports that carry it. Texts are UTF-8.
//
// Every implementation of the layer uses these as they are, so that the
// rules hold alike on every toolkit.
#pragma once

#include <string>
#include <string_view>

namespace kelvora::rules {

// The application title from the executable's path: the file name without
// its directory (after the last '/' or '\'), cut at its first full stop, every
// character after the first turned to lower case. "/usr/bin/kelvora" gives
// "kelvora", "C:\\Apps\\KELVORA.EXE" gives "Kelvora", ".hidden" gives "".
// A character is a UTF-8 code point; lower-casing covers ASCII and the Latin
// letters up to U+017F (so "ŐRSÉG" gives "Őrség"); other code points and
// bytes that are not valid UTF-8 are kept as they are.
[[nodiscard]] std::string ApplicationTitle(std::string_view executablePath);

// The text of an error report: the message with a full stop appended when
// its last character sorts after the full stop, else the message unchanged
// (the empty message too). The last character is compared as a code point;
// since every byte of a multi-byte UTF-8 sequence is 0x80 or above, that is
// the same as comparing the last byte. "Failed" gives "Failed.", "Failed."
// and "Failed!" ('!' sorts before '.') stay as they are, "Kör" gives "Kör.".
[[nodiscard]] std::string WithFullStop(std::string_view message);

} // namespace kelvora::rules
