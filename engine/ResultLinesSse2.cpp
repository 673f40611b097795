// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// WriteResultLines sixteen bytes at a time, for processors with SSE2 (every
// x86-64). A line is valued by blocks of sixteen bytes: the spaces of a block
// come as a bit mask and its byte values as prefix sums, so a word costs a
// few operations however long it is.
#if defined(__SSE2__)

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/Blanks.h"
#include "engine/ByteValues.h"
#include "engine/internal/BatchPaths.h"
#include "engine/internal/LinePieces.h"
#include "engine/internal/ResultLineFormat.h"

namespace kelvora::batch {
namespace {

// The values of sixteen bytes at once: letters of either case by the
// nine-step cycle, digits by face value, every other byte 0 (bytes from 0x80
// up compare as negative, so they are neither letters nor digits).
__m128i ByteValues16(__m128i x) noexcept
{
    const auto bytes = [](char c) { return _mm_set1_epi8(c); };
    const __m128i upper = _mm_and_si128(x, bytes(static_cast<char>(0xDF)));
    const __m128i isLetter = _mm_and_si128(
        _mm_cmpgt_epi8(upper, bytes('A' - 1)), _mm_cmpgt_epi8(bytes('Z' + 1), upper));
    const __m128i index = _mm_sub_epi8(upper, bytes('A'));
    __m128i letter = _mm_add_epi8(index, bytes(1));
    letter = _mm_sub_epi8(letter, _mm_and_si128(_mm_cmpgt_epi8(index, bytes(8)), bytes(9)));
    letter = _mm_sub_epi8(letter, _mm_and_si128(_mm_cmpgt_epi8(index, bytes(17)), bytes(9)));
    const __m128i isDigit
        = _mm_and_si128(_mm_cmpgt_epi8(x, bytes('0' - 1)), _mm_cmpgt_epi8(bytes('9' + 1), x));
    const __m128i digit = _mm_sub_epi8(x, bytes('0'));
    return _mm_or_si128(_mm_and_si128(isLetter, letter), _mm_and_si128(isDigit, digit));
}

// Lane i of the result holds the sum of lanes 0 to i (at most 16 * 9 = 144).
__m128i PrefixSums16(__m128i v) noexcept
{
    v = _mm_add_epi8(v, _mm_slli_si128(v, 1));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 2));
    v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
    return _mm_add_epi8(v, _mm_slli_si128(v, 8));
}

// CopyWord stores whole blocks of sixteen bytes, so it writes up to fifteen
// bytes past the word. Whatever follows a word in the output covers them: its
// own entry and at least the line's total and LF, all of which the room that
// WriteResultLines checks for includes.
constexpr std::size_t CopyWordOvershoot = 15;
static_assert(format::EntrySize + format::TotalSize + 1 >= CopyWordOvershoot,
    "CopyWord would write past the room of a line");

char* CopyWord(char* to, const char* from, std::size_t size) noexcept
{
    for (std::size_t done = 0; done < size; done += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done)));
    }
    return to + size;
}

char* WriteEntry(
    char* to, const char* word, std::size_t size, std::uint64_t sum, std::uint64_t& total) noexcept
{
    const std::uint64_t value = ReduceSum(sum);
    total += value;
    return pieces::WriteEntry(CopyWord(to, word, size), value);
}

// WriteResultLine of [first, last), for a line after which at least sixteen
// bytes may be read.
char* WriteLine16(char* to, const char* first, const char* last) noexcept
{
    while (first != last && IsBlank(*first)) {
        ++first;
    }
    while (last != first && IsBlank(last[-1])) {
        --last;
    }
    if (first == last) {
        return WriteResultLine(to, {});
    }

    // Each block of sixteen bytes gives the positions of its spaces and the
    // prefix sums of its values; a word's sum is the difference of two of
    // them, plus what it carried over from the blocks before.
    std::uint64_t total = 0;
    std::uint64_t carried = 0;
    const char* word = first;
    alignas(16) std::uint8_t sums[17] = {}; // sums[i + 1]: lanes 0 to i
    for (const char* block = first; block < last; block += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const auto lanes = static_cast<unsigned>(std::min<std::ptrdiff_t>(16, last - block));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 1), PrefixSums16(ByteValues16(x)));
        auto spaces
            = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' '))));
        spaces &= (1U << lanes) - 1;
        unsigned from = 0; // the first lane of the current word in this block
        while (spaces != 0) {
            const auto lane = static_cast<unsigned>(std::countr_zero(spaces));
            spaces &= spaces - 1;
            const char* const wordEnd = block + lane;
            if (wordEnd != word) {
                to = WriteEntry(to, word, static_cast<std::size_t>(wordEnd - word),
                    carried + sums[lane] - sums[from], total);
            }
            carried = 0;
            word = wordEnd + 1;
            from = lane + 1;
        }
        carried += static_cast<std::uint64_t>(sums[lanes] - sums[from]);
    }
    // The trimmed line ends with its last word.
    to = WriteEntry(to, word, static_cast<std::size_t>(last - word), carried, total);
    return pieces::WriteTotal(to, total);
}

// The first LF in [from, end), or nullptr.
const char* FindLineFeed(const char* from, const char* end) noexcept
{
    // Most lines are short: one load finds their end without a call.
    if (end - from >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const auto lineFeeds
            = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))));
        if (lineFeeds != 0) {
            return from + std::countr_zero(lineFeeds);
        }
        from += 16;
    }
    return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
}

} // namespace

ResultLinesWritten WriteBySse2(std::string_view lines, char* to, char* const limit) noexcept
{
    const char* line = lines.data();
    const char* const end = line + lines.size();
    while (line != end) {
        const char* const lf = FindLineFeed(line, end);
        if (lf == nullptr) {
            break;
        }
        const auto size = static_cast<std::size_t>(lf - line);
        if (static_cast<std::size_t>(limit - to) < MaxResultLineSize(size) + 1) {
            break;
        }
        to = end - lf > 16 ? WriteLine16(to, line, lf) : WriteResultLine(to, { line, size });
        *to++ = '\n';
        line = lf + 1;
    }
    return { static_cast<std::size_t>(line - lines.data()), to };
}

} // namespace kelvora::batch

#endif
