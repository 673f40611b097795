// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The block path of WriteResultLines with AVX-512: a block of 64 bytes is one
// vector, its masks come straight from the compares, and its byte values from
// one lookup in the table of the 128 ASCII bytes. Like the AVX2 path, these
// functions alone are compiled for it, and WriteResultLines calls them only on
// a processor that has AVX-512BW and VBMI (and BMI1 for the bit scans).
#include "engine/internal/BatchPaths.h"

#if defined(KELVORA_HAS_AVX512_PATH)

// GCC 12 warns inside its own header: the extracts of half a vector start
// from an undefined vector, which they overwrite whole.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <cstddef>
#include <cstdint>

#include "engine/internal/BlockLoop.h"
#include "engine/internal/ByteValues.h"

#define KELVORA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,bmi")))

namespace kelvora::engine_internal {
namespace {

KELVORA_AVX512 __m512i Bytes(char c) noexcept
{
    return _mm512_set1_epi8(c);
}

KELVORA_AVX512 __m512i Words(short w) noexcept
{
    return _mm512_set1_epi16(w);
}

// The upper half of a vector of 32 sums of 16 bits: the lanes of its second
// 16-byte block.
constexpr __mmask32 SecondBlock = 0xFFFF0000U;

struct Avx512Classifier {
    // BlocksAhead: its sums come later than the loop over a block of separators wants them.
    static constexpr bool ClassifiesAhead = true;

    KELVORA_AVX512 static void Classify(const char* at, Block& block) noexcept
    {
        const __m512i x = _mm512_loadu_si512(at);
        const __mmask64 lineFeeds = _mm512_cmpeq_epi8_mask(x, Bytes('\n'));
        block.lineFeeds = lineFeeds;
        block.separators = lineFeeds | _mm512_cmpeq_epi8_mask(x, Bytes(' '));
        block.blanks = _mm512_cmple_epu8_mask(x, Bytes(' '));
        _mm512_store_si512(block.growths.data(),
            _mm512_mask_blend_epi8(lineFeeds, Bytes(static_cast<char>(EntrySize - 1)),
                Bytes(static_cast<char>(LineEndSize - 1))));

        // Bytes from 0x80 up are worth 0; bit 6 of the others picks the
        // half of the table.
        const __mmask64 ascii = ~_mm512_movepi8_mask(x);
        __m512i sums
            = _mm512_maskz_permutex2var_epi8(ascii, _mm512_loadu_si512(ByteValueTable.data()), x,
                _mm512_loadu_si512(ByteValueTable.data() + 64));

        // Running sums inside each 16-byte part (at most 16 * 9 = 144),
        // widened, then each part's sums raised by the parts before it.
        sums = _mm512_add_epi8(sums, _mm512_bslli_epi128(sums, 1));
        sums = _mm512_add_epi8(sums, _mm512_bslli_epi128(sums, 2));
        sums = _mm512_add_epi8(sums, _mm512_bslli_epi128(sums, 4));
        sums = _mm512_add_epi8(sums, _mm512_bslli_epi128(sums, 8));
        __m512i first = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(sums));
        __m512i second = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(sums, 1));
        first = _mm512_add_epi16(
            first, _mm512_maskz_permutexvar_epi16(SecondBlock, Words(15), first));
        second
            = _mm512_add_epi16(_mm512_add_epi16(second, _mm512_permutexvar_epi16(Words(31), first)),
                _mm512_maskz_permutexvar_epi16(SecondBlock, Words(15), second));
        _mm512_store_si512(block.sums.data(), first);
        _mm512_store_si512(block.sums.data() + 32, second);
    }
};

} // namespace

bool ProcessorHasAvx512() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi");
}

__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi"), flatten)) WordsWritten WriteWordsByAvx512(
    const char* in, const char* end, char* to, char* const limit) noexcept
{
    return WriteWordsByBlocks<Avx512Classifier>(in, end, to, limit);
}

// flatten: the block loop and the classifier are compiled into this one
// function, for AVX-512, rather than called once a block.
__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi"), flatten)) ResultLinesWritten
WriteByAvx512(std::string_view lines, char* to, char* const limit) noexcept
{
    return WriteByBlocks<Avx512Classifier>(lines, to, limit);
}

} // namespace kelvora::engine_internal

#endif
