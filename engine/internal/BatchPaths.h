// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The ways WriteResultLines can go through a buffer of many lines. Each gives
// exactly the bytes of WriteResultLine line by line and stops at the same
// kind of place; they differ only in how many bytes they look at a time.
// WriteResultLines takes the fastest one that the processor runs; tests and
// the fuzz target name each path to check it against the others.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ResultLine.h"

namespace kelvora::engine_internal {

enum class BatchPath {
    ByteLoop, // one line at a time, one byte at a time: every processor
    Sse2, // 64 bytes at a time in four 16-byte vectors: every x86-64
    Avx2, // 64 bytes at a time in two 32-byte vectors
    Avx512, // 64 bytes at a time in one vector
};

// Whether this build and this processor can take path.
[[nodiscard]] bool CanTake(BatchPath path) noexcept;

// The path WriteResultLines takes.
[[nodiscard]] BatchPath FastestPath() noexcept;

// WriteResultLines by the given path, which must be one that CanTake.
[[nodiscard]] ResultLinesWritten WriteResultLinesBy(
    BatchPath path, std::string_view lines, char* to, char* limit) noexcept;

// How far a writer of lines got: the input before in is written, ending at out.
struct LinesWritten {
    const char* in;
    char* out;
};

// Writes the lines of [in, end) one at a time, each as WriteResultLine and LF
// after it, until the next line starts at or after until, is not complete, or
// might not fit in [out, limit). The byte loop, and the fallback of the block
// paths for what they leave to it.
[[nodiscard]] LinesWritten WriteLinesOneByOne(
    const char* in, const char* end, char* out, char* limit, const char* until) noexcept;

// How far the words pass of a long line got (BlockLoop.h): the words before
// in are written, each with its entry, ending at out; total is the sum of
// their values. Up to retryFrom the text is better left to the byte loop: a
// block there is not clean.
struct WordsWritten {
    const char* in;
    char* out;
    std::uint64_t total;
    const char* retryFrom;
};

// The words pass by path; the byte loop has none and writes nothing.
[[nodiscard]] WordsWritten WriteWordsBy(
    BatchPath path, const char* in, const char* end, char* to, char* limit) noexcept;

// ResultLinePieces by the given path, for the tests and the fuzz target.
class PiecesBy : public ResultLinePieces {
public:
    PiecesBy(BatchPath path, std::string_view text) noexcept
        : ResultLinePieces(text, static_cast<int>(path))
    {
    }
};

#if defined(__SSE2__)
[[nodiscard]] WordsWritten WriteWordsBySse2(
    const char* in, const char* end, char* to, char* limit) noexcept;
[[nodiscard]] ResultLinesWritten WriteBySse2(
    std::string_view lines, char* to, char* limit) noexcept;
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define KELVORA_HAS_AVX2_PATH 1
[[nodiscard]] bool ProcessorHasAvx2() noexcept;
[[nodiscard]] WordsWritten WriteWordsByAvx2(
    const char* in, const char* end, char* to, char* limit) noexcept;
[[nodiscard]] ResultLinesWritten WriteByAvx2(
    std::string_view lines, char* to, char* limit) noexcept;

#define KELVORA_HAS_AVX512_PATH 1
[[nodiscard]] bool ProcessorHasAvx512() noexcept;
[[nodiscard]] WordsWritten WriteWordsByAvx512(
    const char* in, const char* end, char* to, char* limit) noexcept;
[[nodiscard]] ResultLinesWritten WriteByAvx512(
    std::string_view lines, char* to, char* limit) noexcept;
#endif

} // namespace kelvora::engine_internal
