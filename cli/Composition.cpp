// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/Composition.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kelvora::calc {

namespace {

constexpr unsigned char FirstComposableByte = 0xCC;

struct FreeBytes {
    void operator()(utf8proc_uint8_t* bytes) const noexcept { std::free(bytes); }
};

} // namespace

std::size_t FindComposable(std::string_view bytes) noexcept
{
    // The largest byte of each 64 first, which the compiler makes a few vector
    // instructions; the byte itself only in the block that holds one.
    constexpr std::size_t Block = 64;
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    for (; bytes.size() - at >= Block; at += Block) {
        unsigned char largest = 0;
        for (std::size_t i = 0; i < Block; ++i) {
            largest = std::max(largest, data[at + i]);
        }
        if (largest >= FirstComposableByte) {
            break;
        }
    }
    for (; at < bytes.size(); ++at) {
        if (data[at] >= FirstComposableByte) {
            return at;
        }
    }
    return bytes.size();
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
