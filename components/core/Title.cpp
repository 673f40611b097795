// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Title.h"

#include <cstdint>

namespace kelvora::rules {
namespace {

// One code point decoded from the front of s, with its length in bytes;
// a byte that does not start a valid sequence is returned as itself with
// length 1 and valid false, so it can be copied unchanged.
struct TDecoded {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// Needs a non-empty s, since the lead byte is read unconditionally; the loop in ApplicationTitle
// checks for that. The high bits of the lead byte give the sequence length, and its remaining bits
// start the code point.
TDecoded DecodeFront(std::string_view s)
{
    // Plain char may be signed, so without the cast a byte such as 0xC5 could be negative and pass
    // the ASCII test below.
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return { lead, 1, true };
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        codePoint = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        codePoint = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        codePoint = lead & 0x07U;
    } else {
        return { lead, 1, false };
    }
    // Checked before the loop so that byte(i) stays inside s when the text ends in mid-sequence.
    if (s.size() < length) {
        return { lead, 1, false };
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) {
            return { lead, 1, false };
        }
        // Each continuation byte adds six bits: for C5 90, 0x05 shifted by six is 0x140, and 0x10
        // makes it 0x150.
        codePoint = (codePoint << 6U) | (byte(i) & 0x3FU);
    }
    return { codePoint, length, true };
}

void Encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0U | (c >> 6U));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0U | (c >> 12U));
        out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (c >> 18U));
        out += static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (c & 0x3FU));
    }
}

// Lower case for ASCII, Latin-1 and Latin Extended-A; other code points
// are their own lower case here.
char32_t ToLower(char32_t c)
{
    const auto inRange = [c](char32_t low, char32_t high) { return c >= low && c <= high; };
    if (inRange(U'A', U'Z') || (inRange(0xC0, 0xDE) && c != 0xD7)) {
        return c + 0x20;
    }
    // Capitals sit one below their small letters, but on even code points in some runs and odd
    // ones in others: 0x150 gives 0x151, 0x139 gives 0x13A. The gaps, such as 0x130 and 0x131, are
    // not such pairs.
    const bool evenUpper = inRange(0x100, 0x12F) || inRange(0x132, 0x137) || inRange(0x14A, 0x177);
    const bool oddUpper = inRange(0x139, 0x148) || inRange(0x179, 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) {
        return c + 1;
    }
    // The one capital here whose small letter lies back in Latin-1, so neither offset fits.
    if (c == 0x178) {
        return 0xFF;
    }
    return c;
}

} // namespace

std::string ApplicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // Done after the directory is gone, so "/opt/my.dir/KelVora" is not cut at "my". Without a
    // full stop, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    std::string title;
    bool first = true;
    while (!name.empty()) {
        const TDecoded decoded = DecodeFront(name);
        // An invalid byte must be copied raw: Encode would turn 0xFF into the two bytes C3 BF.
        if (first || !decoded.valid) {
            title.append(name.substr(0, decoded.length));
        } else {
            Encode(ToLower(decoded.codePoint), title);
        }
        first = false;
        name.remove_prefix(decoded.length);
    }
    return title;
}

std::string WithFullStop(std::string_view message)
{
    std::string text(message);
    // The cast keeps bytes from 0x80 up above '.' where char is signed; back() needs the empty
    // test first.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace kelvora::rules
