// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The results box's text as the engine makes it, for the window's tests
// that are not about the result line's format.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ResultLine.h"

namespace kelvora {

// What the results box holds after inputs were computed in turn: each one's
// result line as the engine builds it, each after a CR LF of its own. The
// tests that are not about the line's format take it from the engine, so
// that a change of the format is the engine's alone.
inline std::string ResultLines(std::initializer_list<std::string_view> inputs)
{
    std::string lines;
    for (const std::string_view input : inputs) {
        lines += BuildResultLine(input) + "\r\n";
    }
    return lines;
}

} // namespace kelvora
