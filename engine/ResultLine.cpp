// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/ResultLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/internal/BatchPaths.h"
#include "engine/internal/Blanks.h"
#include "engine/internal/ByteValues.h"
#include "engine/internal/ResultLineFormat.h"

namespace kelvora {

namespace {

// A text shorter than this, four blocks, goes by the byte loop alone: a words
// pass costs its set-up and a block's classification before it writes a word.
constexpr std::size_t WordsPassFrom = 256;

} // namespace

// Delegates with the fastest path that both this build and the processor can run; the other
// constructor takes the path as given, without checking it.
ResultLinePieces::ResultLinePieces(std::string_view text) noexcept
    : ResultLinePieces(text, static_cast<int>(engine_internal::FastestPath()))
{
}

// The words pass is tried only from blocksFrom_ onwards. A short text sets it to the end of rest_,
// a place never reached while bytes remain, so the byte loop does all the work.
ResultLinePieces::ResultLinePieces(std::string_view text, int path) noexcept
    : rest_(engine_internal::TrimBlanks(text))
    , path_(path)
    , blocksFrom_(rest_.size() >= WordsPassFrom ? rest_.data() : rest_.data() + rest_.size())
{
}

// Can be called again with fresh room until the line is finished: step_, rest_, wordSum_, inWord_
// and total_ carry the position across calls. The return value is the end of what was written.
// limit must not lie before to, because the room is computed as an unsigned size.
char* ResultLinePieces::WriteSome(char* to, char* const limit) noexcept
{
    // The words of the trimmed text are its maximal runs of bytes other than
    // the space; with nothing left after trimming there is one empty word.
    // A call ends where the room does, inside a word if need be.
    for (;;) {
        switch (step_) {
        case Step::Words: {
            // A pass may start only at the beginning of a word: it is not given wordSum_, so the
            // part of a word already copied would be missing from its value.
            if (!inWord_ && rest_.data() >= blocksFrom_ && !rest_.empty()) {
                const engine_internal::WordsWritten words
                    = engine_internal::WriteWordsBy(static_cast<engine_internal::BatchPath>(path_),
                        rest_.data(), rest_.data() + rest_.size(), to, limit);
                rest_.remove_prefix(static_cast<std::size_t>(words.in - rest_.data()));
                // A pass that stops at a run of spaces across blocks stops
                // inside it; the run is one separator.
                while (rest_.front() == ' ') {
                    rest_.remove_prefix(1);
                }
                to = words.out;
                total_ += words.total;
                // No new pass is tried before this point; the words up to it go through the byte
                // loop.
                blocksFrom_ = words.retryFrom;
            }
            const char* from = rest_.data();
            const char* const end = from + rest_.size();
            const char* const stop
                = from + std::min(rest_.size(), static_cast<std::size_t>(limit - to));
            std::uint64_t sum = wordSum_;
            while (from != stop && *from != ' ') {
                sum += engine_internal::ByteValue(static_cast<unsigned char>(*from));
                *to++ = *from++;
            }
            wordSum_ = sum;
            // Stays true when this call copied nothing but an earlier one had begun the word.
            inWord_ = from != rest_.data() || inWord_;
            rest_ = { from, static_cast<std::size_t>(end - from) };
            // Either the room ended inside the word, or the word is complete but its entry does
            // not fit. In the second case rest_ already stands at the space or the end, so the
            // next call copies nothing more and goes straight to the entry.
            if ((from != end && *from != ' ')
                || static_cast<std::size_t>(limit - to) < engine_internal::EntrySize) {
                return to;
            }
            // Adding reduced values leaves the line's total unchanged, as reduction keeps the
            // remainder by 9: "IA" sums to 10 and gives 1, and with a second word "I" the total is
            // 1 + 9 = 10, again 1, just as the unreduced 19 gives.
            const std::uint64_t value = engine_internal::ReduceSum(sum);
            total_ += value;
            to = engine_internal::WriteEntry(to, value);
            wordSum_ = 0;
            inWord_ = false;
            while (!rest_.empty() && rest_.front() == ' ') {
                rest_.remove_prefix(1);
            }
            if (rest_.empty()) {
                step_ = Step::Total;
            }
            break;
        }
        case Step::Total:
            // step_ is still Total on this return, so a later call with enough room writes the
            // total.
            if (static_cast<std::size_t>(limit - to) < engine_internal::TotalSize) {
                return to;
            }
            step_ = Step::Done;
            return engine_internal::WriteTotal(to, engine_internal::ReduceSum(total_));
        // Further calls write nothing. An unchanged pointer does not by itself mean the end, since
        // too little room for an entry or the total gives the same.
        case Step::Done:
            return to;
        }
    }
}

std::size_t MaxResultLineSize(std::size_t n) noexcept
{
    return engine_internal::MaxLineSize(n);
}

char* WriteResultLine(char* to, std::string_view text) noexcept
{
    ResultLinePieces line(text);
    return line.WriteSome(to, to + engine_internal::MaxLineSize(text.size()));
}

namespace engine_internal {

// The default case consumes nothing and names end as the retry point, which makes WriteSome finish
// the text by bytes without asking again.
WordsWritten WriteWordsBy(BatchPath path, const char* in, const char* end, char* to,
    [[maybe_unused]] char* limit) noexcept
{
    switch (path) {
#if defined(KELVORA_HAS_AVX512_PATH)
    case BatchPath::Avx512:
        return WriteWordsByAvx512(in, end, to, limit);
#endif
#if defined(KELVORA_HAS_AVX2_PATH)
    case BatchPath::Avx2:
        return WriteWordsByAvx2(in, end, to, limit);
#endif
#if defined(__SSE2__)
    case BatchPath::Sse2:
        return WriteWordsBySse2(in, end, to, limit);
#endif
    default:
        return { in, to, 0, end };
    }
}

// Writes the lines that start before until, though the last of them may run past it, up to end.
// The returned in is the start of the first line not written: with "AB\nC" it points at C, which
// has no line feed yet.
LinesWritten WriteLinesOneByOne(const char* in, const char* const end, char* out, char* const limit,
    const char* const until) noexcept
{
    while (in < until) {
        const auto* const lf
            = static_cast<const char*>(std::memchr(in, '\n', static_cast<std::size_t>(end - in)));
        if (lf == nullptr) {
            break;
        }
        const auto size = static_cast<std::size_t>(lf - in);
        // Room is measured against the longest possible result plus the line feed, so
        // WriteResultLine needs no check of its own; the loop may stop even though the actual line
        // would have fitted.
        if (static_cast<std::size_t>(limit - out) < MaxLineSize(size) + 1) {
            break;
        }
        out = WriteResultLine(out, { in, size });
        *out++ = '\n';
        in = lf + 1;
    }
    return { in, out };
}

bool CanTake(BatchPath path) noexcept
{
#if defined(__SSE2__)
    constexpr bool buildHasSse2 = true;
#else
    constexpr bool buildHasSse2 = false;
#endif
    switch (path) {
    case BatchPath::ByteLoop:
        return true;
    case BatchPath::Sse2:
        // No processor check is needed: a build with __SSE2__ defined already requires those
        // instructions everywhere.
        return buildHasSse2;
    case BatchPath::Avx2:
#if defined(KELVORA_HAS_AVX2_PATH)
        return ProcessorHasAvx2();
#else
        return false;
#endif
    case BatchPath::Avx512:
#if defined(KELVORA_HAS_AVX512_PATH)
        return ProcessorHasAvx512();
#else
        return false;
#endif
    }
    return false;
}

BatchPath FastestPath() noexcept
{
    // Initialised once, on the first call, so the processor is not queried for every line.
    static const BatchPath fastest = CanTake(BatchPath::Avx512) ? BatchPath::Avx512
        : CanTake(BatchPath::Avx2)                              ? BatchPath::Avx2
        : CanTake(BatchPath::Sse2)                              ? BatchPath::Sse2
                                                                : BatchPath::ByteLoop;
    return fastest;
}

// The path is not checked here; the caller must pass one that CanTake accepts, or the processor
// may meet instructions it lacks.
ResultLinesWritten WriteResultLinesBy(
    BatchPath path, std::string_view lines, char* to, char* const limit) noexcept
{
    switch (path) {
#if defined(KELVORA_HAS_AVX512_PATH)
    case BatchPath::Avx512:
        return WriteByAvx512(lines, to, limit);
#endif
#if defined(KELVORA_HAS_AVX2_PATH)
    case BatchPath::Avx2:
        return WriteByAvx2(lines, to, limit);
#endif
#if defined(__SSE2__)
    case BatchPath::Sse2:
        return WriteBySse2(lines, to, limit);
#endif
    default: {
        const LinesWritten written = WriteLinesOneByOne(
            lines.data(), lines.data() + lines.size(), to, limit, lines.data() + lines.size());
        return { static_cast<std::size_t>(written.in - lines.data()), written.out };
    }
    }
}

} // namespace engine_internal

ResultLinesWritten WriteResultLines(std::string_view lines, char* to, char* const limit) noexcept
{
    return engine_internal::WriteResultLinesBy(engine_internal::FastestPath(), lines, to, limit);
}

// text must not point into out, since the first resize may move the buffer before text is read.
void AppendResultLine(std::string& out, std::string_view text)
{
    const std::size_t start = out.size();
    out.resize(start + engine_internal::MaxLineSize(text.size()));
    char* const end = WriteResultLine(out.data() + start, text);
    // Cuts off the unused part of the worst-case room; what out held before start is kept.
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string BuildResultLine(std::string_view text)
{
    std::string line;
    AppendResultLine(line, text);
    return line;
}

} // namespace kelvora
