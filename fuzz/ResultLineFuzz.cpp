// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Fuzz target: on arbitrary bytes, the one-pass result line must equal the
// word-by-word composition of WordCount, GetWord, WordValue and ReduceNumber,
// and the many-lines writer must give each complete line exactly that line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ResultLine.h"
#include "engine/tests/LiteralResultLine.h"

namespace {

void Expect(bool holds, const char* what, std::string_view got, std::string_view expected)
{
    if (!holds) {
        std::fprintf(stderr, "%s:\n  got:      %.*s\n  expected: %.*s\n", what,
            static_cast<int>(got.size()), got.data(), static_cast<int>(expected.size()),
            expected.data());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string line = kelvora::BuildResultLine(text);
    const std::string literal = kelvora::testing::LiteralResultLine(text);
    Expect(line == literal, "one-pass line differs from the word-by-word one", line, literal);

    std::string expected;
    std::size_t lineStart = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', lineStart)) {
        expected
            += kelvora::testing::LiteralResultLine(text.substr(lineStart, lf - lineStart)) + '\n';
        lineStart = lf + 1;
    }
    std::string out(16 * size + 16, '\0');
    const auto [consumed, end]
        = kelvora::WriteResultLines(text, out.data(), out.data() + out.size());
    out.resize(static_cast<std::size_t>(end - out.data()));
    Expect(
        out == expected && consumed == lineStart, "lines differ from line-by-line", out, expected);
    return 0;
}
