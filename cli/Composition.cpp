// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/Composition.h"

#include <utf8proc.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kelvora::calc {

namespace {

constexpr unsigned char FirstComposableByte = 0xCC;

struct FreeBytes {
    void operator()(utf8proc_uint8_t* bytes) const noexcept { std::free(bytes); }
};

#if defined(__SSE2__)
// Whether a byte of largest, a running maximum of bytes, is one from
// FirstComposableByte up.
bool HoldsComposable(__m128i largest) noexcept
{
    // Bytes below FirstComposableByte saturate to 0.
    const __m128i over
        = _mm_subs_epu8(largest, _mm_set1_epi8(static_cast<char>(FirstComposableByte - 1)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF;
}
#endif

} // namespace

std::size_t FindComposable(std::string_view bytes) noexcept
{
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
#if defined(__SSE2__)
    // The largest byte of each kilobyte first, sixteen bytes at a time in
    // four running maxima; the byte itself only in the kilobyte that holds
    // one.
    constexpr std::size_t stretch = 1024;
    for (; bytes.size() - at >= stretch; at += stretch) {
        __m128i largest[4] = {};
        for (std::size_t i = 0; i < stretch; i += 64) {
            for (std::size_t k = 0; k < 4; ++k) {
                largest[k] = _mm_max_epu8(largest[k],
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + i + 16 * k)));
            }
        }
        if (HoldsComposable(_mm_max_epu8(
                _mm_max_epu8(largest[0], largest[1]), _mm_max_epu8(largest[2], largest[3])))) {
            break;
        }
    }
#endif
    for (; at < bytes.size(); ++at) {
        if (data[at] >= FirstComposableByte) {
            return at;
        }
    }
    return bytes.size();
}

LineEnd FindLineEnd(std::string_view bytes) noexcept
{
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    bool composable = false;
#if defined(__SSE2__)
    // Sixty-four bytes at a time up to the block that holds the LF, the
    // largest byte kept in a running maximum; that block byte by byte.
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i largest = _mm_setzero_si128();
    for (; bytes.size() - at >= 64; at += 64) {
        __m128i lfs = _mm_setzero_si128();
        __m128i blockLargest = _mm_setzero_si128();
        for (std::size_t k = 0; k < 4; ++k) {
            const __m128i block
                = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * k));
            lfs = _mm_or_si128(lfs, _mm_cmpeq_epi8(block, lf));
            blockLargest = _mm_max_epu8(blockLargest, block);
        }
        if (_mm_movemask_epi8(lfs) != 0) {
            break;
        }
        largest = _mm_max_epu8(largest, blockLargest);
    }
    composable = HoldsComposable(largest);
#endif
    for (; at < bytes.size(); ++at) {
        if (data[at] == '\n') {
            return { at, composable };
        }
        composable = composable || data[at] >= FirstComposableByte;
    }
    return { bytes.size(), composable };
}

std::string_view Composed(std::string_view line, std::string& storage)
{
    if (FindComposable(line) == line.size()) {
        return line;
    }
    // STABLE | COMPOSE is NFC and nothing more: no code point is dropped or
    // folded, U+FEFF and the controls included. An invalid sequence, a
    // surrogate among them, fails the whole call and leaves the line as it is.
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t size
        = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(line.data()),
            static_cast<utf8proc_ssize_t>(line.size()), &composed,
            static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, FreeBytes> owner(composed);
    if (size < 0) {
        return line;
    }
    storage.assign(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(size));
    return storage;
}

} // namespace kelvora::calc
