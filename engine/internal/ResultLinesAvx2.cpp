// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The block path of WriteResultLines with AVX2: a block of 64 bytes is
// classified as two vectors of 32, and the byte values come from nibble
// tables. The release build targets the baseline x86-64, so these functions
// alone are compiled for AVX2 (and BMI1 for the bit scans), and
// WriteResultLines calls them only on a processor that has both.
#include "engine/internal/BatchPaths.h"

#if defined(KELVORA_HAS_AVX2_PATH)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/internal/BlockLoop.h"

#define KELVORA_AVX2 __attribute__((target("avx2,bmi")))

namespace kelvora::engine_internal {
namespace {

KELVORA_AVX2 __m256i Bytes(char c) noexcept
{
    return _mm256_set1_epi8(c);
}

// A table of sixteen bytes for _mm256_shuffle_epi8, in both halves.
KELVORA_AVX2 __m256i Table(const std::uint8_t (&bytes)[16]) noexcept
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)));
}

// The nibble tables of ByteValues32: the values of the low nibbles in each
// row, and for each row the selector of its high nibbles, 0x80 (a shuffle
// gives 0) for the rows that it is not.
constexpr std::uint8_t Digits[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
constexpr std::uint8_t LettersAToO[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6 };
constexpr std::uint8_t LettersPToZ[16] = { 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8 };
constexpr std::uint8_t Out = 0x80;
constexpr std::uint8_t DigitRow[16]
    = { Out, Out, Out, 0, Out, Out, Out, Out, Out, Out, Out, Out, Out, Out, Out, Out };
constexpr std::uint8_t AToORow[16]
    = { Out, Out, Out, Out, 0, Out, 0, Out, Out, Out, Out, Out, Out, Out, Out, Out };
constexpr std::uint8_t PToZRow[16]
    = { Out, Out, Out, Out, Out, 0, Out, 0, Out, Out, Out, Out, Out, Out, Out, Out };

// The values of 32 bytes at once, looked up by their low nibble in the row of
// their high nibble: 0x3_ holds the digits, 0x4_ and 0x6_ the letters A to O
// of either case, 0x5_ and 0x7_ the letters P to Z; every other byte is 0.
KELVORA_AVX2 __m256i ByteValues32(__m256i x) noexcept
{
    const __m256i low = _mm256_and_si256(x, Bytes(0x0F));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(x, 4), Bytes(0x0F));
    const auto lookUp
        = [&](const std::uint8_t(&row)[16], const std::uint8_t(&values)[16]) KELVORA_AVX2 {
              const __m256i index = _mm256_or_si256(low, _mm256_shuffle_epi8(Table(row), high));
              return _mm256_shuffle_epi8(Table(values), index);
          };
    return _mm256_or_si256(_mm256_or_si256(lookUp(DigitRow, Digits), lookUp(AToORow, LettersAToO)),
        lookUp(PToZRow, LettersPToZ));
}

// Byte i of each 16-byte half of the result holds the sum of bytes 0 to i of
// that half (at most 16 * 9 = 144).
KELVORA_AVX2 __m256i PrefixSums(__m256i v) noexcept
{
    v = _mm256_add_epi8(v, _mm256_slli_si256(v, 1));
    v = _mm256_add_epi8(v, _mm256_slli_si256(v, 2));
    v = _mm256_add_epi8(v, _mm256_slli_si256(v, 4));
    return _mm256_add_epi8(v, _mm256_slli_si256(v, 8));
}

struct Avx2Classifier {
    // BlocksAhead: its sums come as soon as the loop wants them.
    static constexpr bool ClassifiesAhead = false;

    KELVORA_AVX2 static void Classify(const char* at, Block& block) noexcept
    {
        block.separators = block.lineFeeds = block.blanks = 0;
        int base = 0;
        for (std::size_t part = 0; part < BlockSize / 32; ++part) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * part));
            const __m256i lineFeeds = _mm256_cmpeq_epi8(x, Bytes('\n'));
            const __m256i separators = _mm256_or_si256(_mm256_cmpeq_epi8(x, Bytes(' ')), lineFeeds);
            const __m256i blanks = _mm256_cmpeq_epi8(_mm256_min_epu8(x, Bytes(' ')), x);
            const auto bits = [part](__m256i mask) KELVORA_AVX2 {
                return std::uint64_t { static_cast<std::uint32_t>(_mm256_movemask_epi8(mask)) }
                << (32 * part);
            };
            block.separators |= bits(separators);
            block.lineFeeds |= bits(lineFeeds);
            block.blanks |= bits(blanks);
            // EntrySize - 1, or LineEndSize - 1 at an LF.
            _mm256_store_si256(reinterpret_cast<__m256i*>(block.growths.data() + 32 * part),
                _mm256_add_epi8(Bytes(static_cast<char>(EntrySize - 1)),
                    _mm256_and_si256(
                        lineFeeds, Bytes(static_cast<char>(LineEndSize - EntrySize)))));

            const __m256i sums = PrefixSums(ByteValues32(x));
            auto* const to = reinterpret_cast<__m256i*>(block.sums.data() + 32 * part);
            const __m256i first = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(sums));
            const __m256i second = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(sums, 1));
            const auto store = [](__m256i* at16, __m256i widened, int add) KELVORA_AVX2 {
                _mm256_store_si256(
                    at16, _mm256_add_epi16(widened, _mm256_set1_epi16(static_cast<short>(add))));
            };
            store(to, first, base);
            base += _mm256_extract_epi16(first, 15);
            store(to + 1, second, base);
            base += _mm256_extract_epi16(second, 15);
        }
    }
};

} // namespace

bool ProcessorHasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
}

__attribute__((target("avx2,bmi"), flatten)) WordsWritten WriteWordsByAvx2(
    const char* in, const char* end, char* to, char* const limit) noexcept
{
    return WriteWordsByBlocks<Avx2Classifier>(in, end, to, limit);
}

// flatten: the block loop and the classifier are compiled into this one
// function, for AVX2, rather than called once a block.
__attribute__((target("avx2,bmi"), flatten)) ResultLinesWritten WriteByAvx2(
    std::string_view lines, char* to, char* const limit) noexcept
{
    return WriteByBlocks<Avx2Classifier>(lines, to, limit);
}

} // namespace kelvora::engine_internal

#endif
