// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Fuzz target: on arbitrary bytes, the one-pass result line must equal the
// word-by-word composition of WordCount, GetWord, WordValue and ReduceNumber,
// and every batch path that the processor can take must give each complete
// line exactly that line: with all of the input at once, and with the input
// and the output rooms cut into pieces whose sizes the input's own bytes
// choose, so that piece, block and room ends fall everywhere. The input as a
// single text, written by ResultLinePieces on each path in such rooms, must
// be that one line too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ResultLine.h"
#include "engine/internal/BatchPaths.h"
#include "engine/internal/ResultLineFormat.h"
#include "engine/tests/FedInPieces.h"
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

constexpr kelvora::engine_internal::BatchPath Paths[]
    = { kelvora::engine_internal::BatchPath::ByteLoop, kelvora::engine_internal::BatchPath::Sse2,
          kelvora::engine_internal::BatchPath::Avx2, kelvora::engine_internal::BatchPath::Avx512 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string line = kelvora::BuildResultLine(text);
    const std::string literal = kelvora::fixtures::LiteralResultLine(text);
    Expect(line == literal, "one-pass line differs from the word-by-word one", line, literal);

    std::string expected;
    std::size_t lineStart = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', lineStart)) {
        expected
            += kelvora::fixtures::LiteralResultLine(text.substr(lineStart, lf - lineStart)) + '\n';
        lineStart = lf + 1;
    }

    for (const kelvora::engine_internal::BatchPath path : Paths) {
        if (!kelvora::engine_internal::CanTake(path)) {
            continue;
        }
        std::string out(16 * size + 16, '\0');
        const auto [consumed, end] = kelvora::engine_internal::WriteResultLinesBy(
            path, text, out.data(), out.data() + out.size());
        out.resize(static_cast<std::size_t>(end - out.data()));
        Expect(out == expected && consumed == lineStart, "lines differ from line-by-line", out,
            expected);

        // Sizes from the input itself, walked from its end.
        std::size_t next = size;
        const auto sizeFromInput = [&](std::size_t most) {
            next = next == 0 ? size : next - 1;
            return next < size ? 1 + data[next] % most : most;
        };
        const std::string fed = kelvora::fixtures::FedInPieces(
            path, text, [&] { return sizeFromInput(160); }, [&] { return sizeFromInput(700); });
        Expect(fed == expected, "lines fed in pieces differ from line-by-line", fed, expected);

        // The whole input as one text in pieces, the words pass of a long
        // line among them, in rooms from the smallest that makes progress.
        const std::string pieces = kelvora::fixtures::LineInPieces(path, text,
            [&] { return kelvora::engine_internal::TotalSize - 1 + sizeFromInput(600); });
        Expect(pieces == literal, "a line in pieces differs from the word-by-word one", pieces,
            literal);
    }
    return 0;
}
