// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/ResultLine.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Blanks.h"
#include "engine/ByteValues.h"

namespace kelvora {
namespace {

constexpr char Digit(std::uint64_t value) noexcept
{
    return static_cast<char>('0' + value);
}

// " (v) " after a word, and its value added to the line's total.
char* WriteValue(char* to, std::uint64_t sum, std::uint64_t& total) noexcept
{
    const std::uint64_t value = ReduceSum(sum);
    total += value;
    to[0] = ' ';
    to[1] = '(';
    to[2] = Digit(value);
    to[3] = ')';
    to[4] = ' ';
    return to + 5;
}

// " Total: v", the end of every line.
char* WriteTotal(char* to, std::uint64_t total) noexcept
{
    constexpr std::string_view label = " Total: ";
    to = std::copy(label.begin(), label.end(), to);
    *to++ = Digit(ReduceSum(total));
    return to;
}

} // namespace

char* WriteResultLine(char* to, std::string_view text) noexcept
{
    // The words of the trimmed text are its maximal runs of bytes other than
    // the space; with nothing left after trimming there is one empty word.
    // This is the calculator's inner loop: one pass, one lookup a byte.
    const std::string_view trimmed = TrimBlanks(text);
    const auto* from = reinterpret_cast<const unsigned char*>(trimmed.data());
    const auto* const end = from + trimmed.size();
    std::uint64_t total = 0;
    do {
        std::uint64_t sum = 0;
        while (from != end && *from != ' ') {
            sum += ByteValue(*from);
            *to++ = static_cast<char>(*from++);
        }
        to = WriteValue(to, sum, total);
        while (from != end && *from == ' ') {
            ++from;
        }
    } while (from != end);
    return WriteTotal(to, total);
}

#if defined(__SSE2__)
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

// Copies a word sixteen bytes at a time; the room after it in the output
// (its entry and at least the total) takes the overshoot.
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
    return WriteValue(CopyWord(to, word, size), sum, total);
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
    return WriteTotal(to, total);
}

} // namespace
#endif

namespace {

// The first LF in [from, end), or nullptr.
const char* FindLineFeed(const char* from, const char* end) noexcept
{
#if defined(__SSE2__)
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
#endif
    return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
}

} // namespace

ResultLinesWritten WriteResultLines(std::string_view lines, char* to, char* const limit) noexcept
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
#if defined(__SSE2__)
        to = end - lf > 16 ? WriteLine16(to, line, lf) : WriteResultLine(to, { line, size });
#else
        to = WriteResultLine(to, { line, size });
#endif
        *to++ = '\n';
        line = lf + 1;
    }
    return { static_cast<std::size_t>(line - lines.data()), to };
}

void AppendResultLine(std::string& out, std::string_view text)
{
    const std::size_t start = out.size();
    out.resize(start + MaxResultLineSize(text.size()));
    char* const end = WriteResultLine(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string BuildResultLine(std::string_view text)
{
    std::string line;
    AppendResultLine(line, text);
    return line;
}

} // namespace kelvora
