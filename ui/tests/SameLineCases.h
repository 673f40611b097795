// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Texts whose result lines must be the same wherever a user computes them:
// in the batch calculator (cli/tests), and in the window on every toolkit,
// Qt, Windows and the browser (MainWindowTest.cpp). Each row holds its input
// and its line written out byte by byte, and says which surfaces it goes
// through, so that a row pins one rule for all of them:
// - a line of valid UTF-8 is computed in NFC, decomposed accents giving the
//   line of the composed letters;
// - U+2028 and U+2029 end an edit box's line, as CR and LF do; a line of
//   the calculator ends at LF only;
// - a leading U+FEFF is kept, a byte of the first word like any other;
// - invalid UTF-8 passes through unchanged, as bytes of its word. It cannot
//   be typed or pasted into a box (every toolkit hands its text over in
//   UTF-16), so it goes through the engine call that the window's button
//   makes, on each toolkit's build.
#pragma once

#include <string_view>

namespace kelvora::every_surface {

enum Surface : unsigned {
    Calculator = 1, // kelvora-calc, the text as a line of standard input and as an argument
    EditBox = 2, // the window: pasted into the name box, set into the date box, computed
    EngineCall = 4, // BuildResultLine of the text, as the window's button calls it
};

struct SameLineCase {
    std::string_view input;
    std::string_view line; // the result line, without a line break
    unsigned surfaces;
    const char* why;
};

inline constexpr SameLineCase SameLineCases[] = {
    { "\xC3\x89va", "\xC3\x89va (5)  Total: 5", Calculator | EditBox, "a composed E with acute" },
    { "E\xCC\x81va", "\xC3\x89va (5)  Total: 5", Calculator | EditBox,
        "E and a combining acute: the line of the composed letter" },
    { "Ko\xCC\x88r", "K\xC3\xB6r (2)  Total: 2", Calculator | EditBox,
        "o and a combining diaeresis" },
    { "\xC3\x81RV\xC3\x8DZT\xC5\xB0R\xC5\x90 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p",
        "\xC3\x81RV\xC3\x8DZT\xC5\xB0R\xC5\x90 (5) t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p "
        "(6)  Total: 2",
        Calculator | EditBox, "every Hungarian accented letter, upper and lower case" },
    { "\xC5\x90rs \xC5\xB0r \xC5\x91 \xC5\xB1",
        "\xC5\x90rs (1) \xC5\xB0r (9) \xC5\x91 (0) \xC5\xB1 (0)  Total: 1", Calculator | EditBox,
        "the double acute letters composed" },
    { "O\xCC\x8Brs U\xCC\x8Br o\xCC\x8B u\xCC\x8B",
        "\xC5\x90rs (1) \xC5\xB0r (9) \xC5\x91 (0) \xC5\xB1 (0)  Total: 1", Calculator | EditBox,
        "the double acute letters decomposed" },
    { "Zorp\xE2\x80\xA8Quell", "Zorp (3)  Total: 3", EditBox, "U+2028 ends an edit box's line" },
    { "Zorp\xE2\x80\xA9Quell", "Zorp (3)  Total: 3", EditBox, "U+2029 ends an edit box's line" },
    { "Zorp\xE2\x80\xA8Quell", "Zorp\xE2\x80\xA8Quell (7)  Total: 7", Calculator | EngineCall,
        "a line of the calculator ends at LF: U+2028 is a byte of its word" },
    { "\xEF\xBB\xBF Zorp Quell", "\xEF\xBB\xBF (0) Zorp (3) Quell (4)  Total: 7",
        Calculator | EditBox, "a leading U+FEFF is kept, a word of its own" },
    { "\xEF\xBB\xBFZorp Quell", "\xEF\xBB\xBFZorp (3) Quell (4)  Total: 7", Calculator | EditBox,
        "a leading U+FEFF is kept, a byte of the first word" },
    { "Zorp\xFF Quell", "Zorp\xFF (3) Quell (4)  Total: 7", Calculator | EngineCall,
        "a byte that is never UTF-8" },
    { "Zo\xC3rp Quell", "Zo\xC3rp (3) Quell (4)  Total: 7", Calculator | EngineCall,
        "a lead byte without its continuation" },
    { "\xC0\xAF \x80", "\xC0\xAF (0) \x80 (0)  Total: 0", Calculator | EngineCall,
        "an overlong form and a lone continuation byte" },
    { "\xED\xA0\x80Zorp", "\xED\xA0\x80Zorp (3)  Total: 3", Calculator | EngineCall,
        "an encoded surrogate" },
    { "Ko\xCC\x88r\xFF", "Ko\xCC\x88r\xFF (8)  Total: 8", Calculator | EngineCall,
        "a line with an invalid byte is not normalised: the combining mark's bytes count" },
};

} // namespace kelvora::every_surface
