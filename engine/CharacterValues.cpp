#include "engine/CharacterValues.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kelvora {
namespace {

// What one byte of a word adds to its sum: letters of either case by the
// nine-step cycle, digits by face value, everything else 0. Folding the
// ASCII-only upper-casing into the table keeps WordValue to one lookup a byte.
constexpr std::array<std::uint8_t, 256> kByteValues = [] {
    std::array<std::uint8_t, 256> values {};
    for (std::size_t i = 0; i < 26; ++i) {
        const auto value = static_cast<std::uint8_t>(1 + i % 9);
        values['A' + i] = value;
        values['a' + i] = value;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        values['0' + i] = static_cast<std::uint8_t>(i);
    }
    return values;
}();

} // namespace

int LetterValue(unsigned char b) noexcept
{
    if (b < 'A' || b > 'Z') {
        return 0;
    }
    return 1 + (b - 'A') % 9;
}

int DigitValue(unsigned char b) noexcept
{
    if (b < '0' || b > '9') {
        return 0;
    }
    return b - '0';
}

std::int64_t ReduceNumber(std::int64_t n) noexcept
{
    if (n < 10) {
        return n;
    }
    // The repeated digit sum of n >= 10 is 1 + (n - 1) mod 9.
    return 1 + (n - 1) % 9;
}

int WordValue(std::string_view word) noexcept
{
    // 64 bits: nine times the length of any word that fits in memory.
    std::uint64_t sum = 0;
    for (const char c : word) {
        sum += kByteValues[static_cast<unsigned char>(c)];
    }
    return static_cast<int>(ReduceNumber(static_cast<std::int64_t>(sum)));
}

} // namespace kelvora
