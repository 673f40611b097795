// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/WordSplitting.h"

#include <cstddef>

#include "engine/internal/Blanks.h"

namespace kelvora {
namespace {

// The trimmed text with every run of spaces cut to its first space.
std::string Reduce(std::string_view text)
{
    const std::string_view trimmed = engine_internal::TrimBlanks(text);
    std::string reduced;
    reduced.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] == ' ' && i > 0 && trimmed[i - 1] == ' ') {
            continue;
        }
        reduced.push_back(trimmed[i]);
    }
    return reduced;
}

} // namespace

std::int64_t WordCount(std::string_view text)
{
    std::int64_t spaces = 0;
    for (const char c : Reduce(text)) {
        spaces += c == ' ' ? 1 : 0;
    }
    return spaces + 1;
}

std::string GetWord(std::string_view text, std::int64_t n)
{
    std::string reduced = Reduce(text);

    // Pass n - 1 separators, but never beyond the last byte: for n above the
    // word count the scan stops there and that byte is what remains.
    std::int64_t separators = n > 1 ? n - 1 : 0;
    std::size_t start = 0;
    while (separators > 0 && start + 1 < reduced.size()) {
        if (reduced[start] == ' ') {
            --separators;
        }
        ++start;
    }

    const std::string_view rest = std::string_view(reduced).substr(start);
    return std::string(rest.substr(0, rest.find(' ')));
}

} // namespace kelvora
