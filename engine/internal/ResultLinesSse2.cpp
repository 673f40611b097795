// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The block path of WriteResultLines with SSE2, which every x86-64 processor
// has: a block of 64 bytes is classified as four vectors of sixteen.
#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/internal/BatchPaths.h"
#include "engine/internal/BlockLoop.h"

namespace kelvora::engine_internal {
namespace {

__m128i Bytes(char c) noexcept
{
    return _mm_set1_epi8(c);
}

// The values of sixteen bytes at once: letters of either case by the
// nine-step cycle, digits by face value, every other byte 0 (bytes from 0x80
// up compare as negative, so they are neither letters nor digits).
__m128i ByteValues16(__m128i x) noexcept
{
    const __m128i upper = _mm_and_si128(x, Bytes(static_cast<char>(0xDF)));
    const __m128i isLetter = _mm_and_si128(
        _mm_cmpgt_epi8(upper, Bytes('A' - 1)), _mm_cmpgt_epi8(Bytes('Z' + 1), upper));
    const __m128i index = _mm_sub_epi8(upper, Bytes('A'));
    __m128i letter = _mm_add_epi8(index, Bytes(1));
    letter = _mm_sub_epi8(letter, _mm_and_si128(_mm_cmpgt_epi8(index, Bytes(8)), Bytes(9)));
    letter = _mm_sub_epi8(letter, _mm_and_si128(_mm_cmpgt_epi8(index, Bytes(17)), Bytes(9)));
    const __m128i isDigit
        = _mm_and_si128(_mm_cmpgt_epi8(x, Bytes('0' - 1)), _mm_cmpgt_epi8(Bytes('9' + 1), x));
    const __m128i digit = _mm_sub_epi8(x, Bytes('0'));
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

struct Sse2Classifier {
    // BlocksAhead: its sums come as soon as the loop wants them.
    static constexpr bool ClassifiesAhead = false;

    static void Classify(const char* at, Block& block) noexcept
    {
        block.separators = block.lineFeeds = block.blanks = 0;
        int base = 0;
        for (std::size_t part = 0; part < BlockSize / 16; ++part) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
            const __m128i lineFeeds = _mm_cmpeq_epi8(x, Bytes('\n'));
            const __m128i separators = _mm_or_si128(_mm_cmpeq_epi8(x, Bytes(' ')), lineFeeds);
            const __m128i blanks = _mm_cmpeq_epi8(_mm_min_epu8(x, Bytes(' ')), x);
            const auto bits = [part](__m128i mask) {
                return std::uint64_t { static_cast<std::uint16_t>(_mm_movemask_epi8(mask)) }
                << (16 * part);
            };
            block.separators |= bits(separators);
            block.lineFeeds |= bits(lineFeeds);
            block.blanks |= bits(blanks);
            // EntrySize - 1, or LineEndSize - 1 at an LF.
            _mm_store_si128(reinterpret_cast<__m128i*>(block.growths.data() + 16 * part),
                _mm_add_epi8(Bytes(static_cast<char>(EntrySize - 1)),
                    _mm_and_si128(lineFeeds, Bytes(static_cast<char>(LineEndSize - EntrySize)))));

            const __m128i sums = PrefixSums16(ByteValues16(x));
            const __m128i zero = _mm_setzero_si128();
            const __m128i widened = _mm_set1_epi16(static_cast<short>(base));
            auto* const to = reinterpret_cast<__m128i*>(block.sums.data() + 16 * part);
            _mm_store_si128(to, _mm_add_epi16(_mm_unpacklo_epi8(sums, zero), widened));
            _mm_store_si128(to + 1, _mm_add_epi16(_mm_unpackhi_epi8(sums, zero), widened));
            base += _mm_extract_epi16(sums, 7) >> 8;
        }
    }
};

} // namespace

WordsWritten WriteWordsBySse2(const char* in, const char* end, char* to, char* const limit) noexcept
{
    return WriteWordsByBlocks<Sse2Classifier>(in, end, to, limit);
}

ResultLinesWritten WriteBySse2(std::string_view lines, char* to, char* const limit) noexcept
{
    return WriteByBlocks<Sse2Classifier>(lines, to, limit);
}

} // namespace kelvora::engine_internal

#endif
