// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The block paths of WriteResultLines: the input is walked in blocks of 64
// bytes that run across line ends, so a short line costs no setup of its own.
// A classifier (SSE2 or AVX2) turns a block into bit masks of its separators,
// LFs and blanks and into the running sums of its byte values; this loop
// turns every separator into the entry of the word before it and every LF
// into the line's end. A word's sum is the difference of two running sums,
// reduced by a table, and carried over, reduced, when it crosses a block.
//
// Only clean blocks take this road: lines whose words stand one space apart,
// with no other blanks and no blank at either end. A block with anything else
// (runs of spaces, tabs, CR, an empty line) sends the lines it touches, from
// the start of the line in progress, to WriteLinesOneByOne; so does the end
// of the input, and a room too small for a whole block.
//
// Not for direct use: ResultLinesSse2.cpp and ResultLinesAvx2.cpp instantiate
// WriteByBlocks with their classifiers.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/ResultLine.h"
#include "engine/internal/BatchPaths.h"
#include "engine/internal/ByteValues.h"
#include "engine/internal/ResultLineFormat.h"

namespace kelvora::engine_internal {

inline constexpr std::size_t BlockSize = 64;

// What a classifier makes of the 64 bytes of one block; bit i stands for byte i.
struct Block {
    std::uint64_t separators; // the spaces and the LFs
    std::uint64_t lineFeeds;
    std::uint64_t blanks; // every byte up to 0x20, the separators among them
    // sums[i]: the values of bytes 0 to i (at most 64 * 9).
    alignas(64) std::array<std::uint16_t, BlockSize> sums;
    // steps[i]: what the output grows by after the word that byte i ends,
    // LineEndSize after an LF and EntrySize after any other byte: one load in
    // the loop over the separators, where a shift of lineFeeds takes more.
    alignas(64) std::array<std::uint8_t, BlockSize> steps;
};

// The end of a line, " (v)  Total: t\n", is one word's entry, the total and
// LF. Every separator stores all of it, sixteen bytes from a table of the
// hundred pairs of digits; after a space only the entry counts, and what
// follows overwrites the rest. This store is what limits the length of the
// label (ResultLineFormat.h says by how much).
inline constexpr std::size_t LineEndSize = EntrySize + TotalSize + 1;
inline constexpr std::size_t LineEndStore = 16;
static_assert(LineEndSize <= LineEndStore, "a line end takes one store");

// The line ends for a word value v and a total t, at byte 16 * (10 * v + t)
// of ends; rows and columns give those offsets for a word's and a line's
// sum, ReducedSmallSums scaled, which saves the multiplications in the loop;
// alone gives it for a line of one word, whose total is its value. One
// object, so that the loop reaches them all from one register.
struct LineEndTables {
    std::array<char, 100 * LineEndStore> ends;
    std::array<std::uint16_t, ReducedSmallSums.size()> rows;
    std::array<std::uint8_t, ReducedSmallSums.size()> columns;
    std::array<std::uint16_t, ReducedSmallSums.size()> alone;
};

inline constexpr LineEndTables LineEnds = [] {
    LineEndTables tables {};
    for (std::size_t value = 0; value < 10; ++value) {
        for (std::size_t total = 0; total < 10; ++total) {
            const char digits[2][2]
                = { { static_cast<char>('0' + value) }, { static_cast<char>('0' + total), '\n' } };
            auto* to = tables.ends.data() + LineEndStore * (10 * value + total);
            for (const std::string_view piece : { Opening, std::string_view(digits[0], 1), Closing,
                     TotalLabel, std::string_view(digits[1], 2) }) {
                for (const char c : piece) {
                    *to++ = c;
                }
            }
        }
    }
    for (std::size_t i = 0; i < ReducedSmallSums.size(); ++i) {
        tables.rows[i] = static_cast<std::uint16_t>(10 * LineEndStore * ReducedSmallSums[i]);
        tables.columns[i] = static_cast<std::uint8_t>(LineEndStore * ReducedSmallSums[i]);
        tables.alone[i] = static_cast<std::uint16_t>(tables.rows[i] + tables.columns[i]);
    }
    return tables;
}();

// Copies a word of at least one byte, sixteen bytes at a time: nearly every
// word takes one load and one store. The overshoot, up to fifteen bytes,
// lands where the line end that follows the word is stored: its one store
// writes over all of it, however short the line end itself is.
inline constexpr std::size_t CopyOvershoot = 15;
static_assert(CopyOvershoot <= LineEndStore, "the line end's store covers a word copy's overshoot");

inline void CopyWord(char* to, const char* from, std::size_t size) noexcept
{
    std::memcpy(to, from, 16);
    if (size > 16) [[unlikely]] {
        const char* const end = from + size;
        for (from += 16, to += 16; from < end; from += 16, to += 16) {
            std::memcpy(to, from, 16);
        }
    }
}

// A block is taken only with this much input from its start, so that its
// loads and the word copies, which read up to the overshoot past a word, stay
// inside the input.
inline constexpr std::size_t InputNeeded = BlockSize + CopyOvershoot;

// The room a block can take when its output starts with the word in progress,
// pending bytes of it read so far: no more than every byte copied once, and
// at most every other byte a separator (two in a row make a block unclean),
// each adding up to a whole line end, plus the stores past the last one.
[[nodiscard]] constexpr std::size_t BlockRoom(std::size_t pending) noexcept
{
    return pending + BlockSize / 2 * (LineEndSize - 1) + LineEndStore;
}

// Where the line in progress of WriteByBlocks starts, and its output: the
// last LF before wordStart, no earlier than floor, a line start. From there
// to wordStart the loop saw only clean blocks, words a space apart, and wrote
// each word with its entry, ending at to; so the line's output is its bytes
// with every space grown into an entry. Found only when the loop stops,
// which saves keeping the end of the last line at every block: the search
// costs no more than the bytes of the line, which are then written again.
[[nodiscard]] inline LinesWritten LineInProgress(
    const char* const floor, const char* const wordStart, char* const to) noexcept
{
    const char* const lineStart
        = std::find(std::make_reverse_iterator(wordStart), std::make_reverse_iterator(floor), '\n')
              .base();
    const auto spaces = static_cast<std::size_t>(std::count(lineStart, wordStart, ' '));
    return { lineStart,
        to - (wordStart - lineStart) - static_cast<std::ptrdiff_t>((EntrySize - 1) * spaces) };
}

template <class Classifier>
ResultLinesWritten WriteByBlocks(std::string_view lines, char* to, char* const limit) noexcept
{
    const char* const begin = lines.data();
    const char* const end = begin + lines.size();

    // Everything before the line in progress is written; where that line
    // starts is found only when the loop stops (LineInProgress), at or after
    // lineFloor, a line start the loop knows.
    const char* lineFloor = begin;
    // The word in progress starts at wordStart. A running sum minus wordBase
    // is its sum, minus lineBase the line's: the total is the reduced sum of
    // all the line's bytes, which equals that of its word values. The bases
    // count modulo 2^32, so that a carried sum is a negative base.
    const char* wordStart = begin;
    std::uint32_t wordBase = 0;
    std::uint32_t lineBase = 0;
    std::uint64_t afterSeparator = 1; // the byte before the block ended a word or a line

    Block block;
    const char* at = begin;
    while (static_cast<std::size_t>(end - at) >= InputNeeded
        && static_cast<std::size_t>(limit - to)
            >= BlockRoom(static_cast<std::size_t>(at + BlockSize - wordStart))) {
        Classifier::Classify(at, block);
        const std::uint64_t followsSeparator = (block.separators << 1) | afterSeparator;
        if (((block.blanks & ~block.separators) | (block.separators & followsSeparator)) != 0) {
            const LinesWritten line = LineInProgress(lineFloor, wordStart, to);
            const LinesWritten written
                = WriteLinesOneByOne(line.in, end, line.out, limit, at + BlockSize);
            if (written.in < at + BlockSize) {
                return { static_cast<std::size_t>(written.in - begin), written.out };
            }
            at = wordStart = lineFloor = written.in;
            to = written.out;
            wordBase = lineBase = 0;
            afterSeparator = 1;
            continue;
        }

        // A block whose separators are all LFs, with the line in progress
        // of one word so far (its two bases agree), holds one-word lines:
        // each line end is its word's alone, and the line's base is the
        // word's. Whether a block is such follows the shape of the input, so
        // the processor predicts it.
        if (block.separators == block.lineFeeds && wordBase == lineBase) {
            for (std::uint64_t lineFeeds = block.lineFeeds; lineFeeds != 0;
                 lineFeeds &= lineFeeds - 1) {
                const auto lane = static_cast<unsigned>(std::countr_zero(lineFeeds));
                const std::uint32_t sum = block.sums[lane];
                const char* const wordEnd = at + lane;
                const auto size = static_cast<std::size_t>(wordEnd - wordStart);
                CopyWord(to, wordStart, size);
                to += size;
                std::memcpy(
                    to, LineEnds.ends.data() + LineEnds.alone[sum - wordBase], LineEndStore);
                to += LineEndSize;
                wordStart = wordEnd + 1;
                wordBase = sum;
            }
            lineBase = wordBase;
        } else {
            // Whether a separator is a space or an LF follows no pattern
            // that the processor could predict, so both take the same
            // instructions.
            for (std::uint64_t separators = block.separators; separators != 0;
                 separators &= separators - 1) {
                const auto lane = static_cast<unsigned>(std::countr_zero(separators));
                const std::uint32_t sum = block.sums[lane];
                const std::size_t step = block.steps[lane];
                const char* const wordEnd = at + lane;
                const auto size = static_cast<std::size_t>(wordEnd - wordStart);
                CopyWord(to, wordStart, size);
                to += size;
                std::memcpy(to,
                    LineEnds.ends.data() + LineEnds.rows[sum - wordBase]
                        + LineEnds.columns[sum - lineBase],
                    LineEndStore);
                to += step;
                wordStart = wordEnd + 1;
                wordBase = sum;
                lineBase = step != EntrySize ? sum : lineBase;
            }
        }

        // What the word and the line carry into the next block, reduced so
        // that the sums stay inside the table.
        const std::uint32_t blockSum = block.sums[BlockSize - 1];
        wordBase = 0 - std::uint32_t { ReducedSmallSums[blockSum - wordBase] };
        lineBase = 0 - std::uint32_t { ReducedSmallSums[blockSum - lineBase] };
        afterSeparator = block.separators >> (BlockSize - 1);
        at += BlockSize;
    }

    const LinesWritten line = LineInProgress(lineFloor, wordStart, to);
    const LinesWritten written = WriteLinesOneByOne(line.in, end, line.out, limit, end);
    return { static_cast<std::size_t>(written.in - begin), written.out };
}

// The words pass of a long line, for ResultLinePieces: the same blocks and
// line ends, inside one text. in is the start of a word of the trimmed text
// and end the end of that text, so the pass sees no LF of its own: an LF is
// a byte of its word there, like any other blank but the space, and its block
// is not clean. Writes every word that ends at a space with its entry and
// stops before a block that is not clean, that lacks InputNeeded bytes of
// input, or that might not fit; the word in progress is left unwritten.
template <class Classifier>
WordsWritten WriteWordsByBlocks(
    const char* const in, const char* const end, char* to, char* const limit) noexcept
{
    const char* wordStart = in;
    std::uint32_t wordBase = 0;
    // The sum of the words' rows in LineEnds, each its value scaled: the
    // row is the offset of the entry, so the loop has no value of its own.
    std::uint64_t rowsTotal = 0;
    constexpr std::uint64_t rowPerValue = 10 * LineEndStore;
    const auto written = [&](const char* retryFrom) {
        return WordsWritten { wordStart, to, rowsTotal / rowPerValue, retryFrom };
    };
    std::uint64_t afterSpace = 1;

    Block block;
    const char* at = in;
    while (static_cast<std::size_t>(end - at) >= InputNeeded) {
        if (static_cast<std::size_t>(limit - to)
            < BlockRoom(static_cast<std::size_t>(at + BlockSize - wordStart))) {
            return written(wordStart);
        }
        Classifier::Classify(at, block);
        const std::uint64_t spaces = block.separators & ~block.lineFeeds;
        if (((block.blanks & ~spaces) | (spaces & ((spaces << 1) | afterSpace))) != 0) {
            return written(at + BlockSize);
        }
        for (std::uint64_t left = spaces; left != 0; left &= left - 1) {
            const auto lane = static_cast<unsigned>(std::countr_zero(left));
            const std::uint32_t sum = block.sums[lane];
            const char* const wordEnd = at + lane;
            const auto size = static_cast<std::size_t>(wordEnd - wordStart);
            CopyWord(to, wordStart, size);
            to += size;
            const std::uint32_t row = LineEnds.rows[sum - wordBase];
            std::memcpy(to, LineEnds.ends.data() + row, LineEndStore);
            to += EntrySize;
            rowsTotal += row;
            wordStart = wordEnd + 1;
            wordBase = sum;
        }
        const std::uint32_t blockSum = block.sums[BlockSize - 1];
        wordBase = 0 - std::uint32_t { ReducedSmallSums[blockSum - wordBase] };
        afterSpace = spaces >> (BlockSize - 1);
        at += BlockSize;
    }
    return written(end);
}

} // namespace kelvora::engine_internal
