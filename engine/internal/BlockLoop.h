// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The block paths of WriteResultLines: the input is walked in blocks of 64
// bytes that run across line ends, so a short line costs no setup of its own.
// A classifier (SSE2, AVX2 or AVX-512) turns a block into bit masks of its
// separators, LFs and blanks and into the running sums of its byte values,
// one block ahead of the loop (BlocksAhead); this loop turns every separator
// into the entry of the word before it and every LF into the line's end. A
// word's sum is the difference of two running sums, reduced by a table, and
// carried over, reduced, when it crosses a block.
//
// Only clean blocks take this road: lines whose words stand one space apart,
// with no other blanks and no blank at either end. A block with anything else
// (runs of spaces, tabs, CR, an empty line) sends the lines it touches, from
// the start of the line in progress, to WriteLinesOneByOne; so does the end
// of the input, and a room too small for a whole block.
//
// Not for direct use: ResultLinesSse2.cpp, ResultLinesAvx2.cpp and
// ResultLinesAvx512.cpp instantiate WriteByBlocks with their classifiers.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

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
    // growths[i]: what the output grows by when byte i, a separator, becomes
    // its line end, LineEndSize - 1 at an LF and EntrySize - 1 at a space:
    // one load in the loop over the separators, where a shift of lineFeeds
    // takes more.
    alignas(64) std::array<std::uint8_t, BlockSize> growths;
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

// A word's output goes where its input would, shifted by what the entries
// before it added: with out the output of the block's first byte, byte i of
// the block goes to out + i. The separator at lane i stores its line end at
// out + i, out grows by what the line end adds, and the next word's first
// sixteen bytes are copied right after it, over the rest of that store. So a
// word of at most sixteen bytes costs one load and one store, with no length
// of its own; the copy runs up to fifteen bytes past the word, where the next
// line end's store lands.
inline constexpr std::size_t CopySize = 16;
static_assert(CopySize <= LineEndStore, "a line end's store covers a word copy's overshoot");

inline void CopyStart(char* to, const char* from) noexcept
{
    std::memcpy(to, from, CopySize);
}

// The bytes of a word past its first CopySize, sixteen at a time, before the
// line end that follows the word is stored over the overshoot.
inline void CopyRest(char* to, const char* from, std::size_t size) noexcept
{
    for (std::size_t i = CopySize; i < size; i += CopySize) {
        std::memcpy(to + i, from + i, CopySize);
    }
}

// Bit i set where a run of CopySize + 1 bytes that are not separators starts
// at byte i of a block: a block without one, whose first word is short too,
// holds no word that its copies miss. Runs that go on past the block's end
// are the next block's to find, as the word in progress.
[[nodiscard]] constexpr std::uint64_t LongRunStarts(std::uint64_t separators) noexcept
{
    const std::uint64_t others = ~separators;
    std::uint64_t runs = others & (others >> 1);
    runs &= runs >> 2;
    runs &= runs >> 4;
    runs &= runs >> 8;
    return runs & (others >> CopySize);
}

// Whether a block holds a word longer than one copy: a long run inside it, or
// a first word that, with the pending bytes of it before the block, is long.
[[nodiscard]] constexpr bool HasLongWord(std::uint64_t separators, std::size_t pending) noexcept
{
    return LongRunStarts(separators) != 0
        || pending + static_cast<std::size_t>(std::countr_zero(separators)) > CopySize;
}

// A block is taken only with this much input from its start, so that its
// loads and the copy of the word after its last byte stay inside the input.
inline constexpr std::size_t InputNeeded = BlockSize + CopySize;

// The room a block can take from the output of its first byte: no more than
// every byte copied once, and at most every other byte a separator (two in a
// row make a block unclean), each adding up to a whole line end, plus the
// copy past the last byte.
inline constexpr std::size_t BlockRoom = BlockSize + BlockSize / 2 * (LineEndSize - 1) + CopySize;

// The state of a block loop across blocks. out is where the output of the
// block's first byte goes (see CopySize); the word in progress starts at
// wordStart, and a running sum minus wordBase is its sum, minus lineBase the
// line's. The bases count modulo 2^32, so that a carried sum is a negative
// base.
struct BlockState {
    const char* at;
    char* out;
    const char* wordStart;
    std::uint32_t wordBase;
    std::uint32_t lineBase;
};

// The separator loop of a block, in three shapes: Lines for any clean block,
// OneWordLines for a block whose separators are all LFs with the line in
// progress of one word so far (each line end is its word's alone), Spaces for
// the words pass of a long line (entries only, their rows summed). LongWords
// copies the rest of each word longer than one copy; only blocks that
// HasLongWord pay for it.
enum class Separators { Lines, OneWordLines, Spaces };

template <Separators Shape, bool LongWords>
inline void WriteSeparators(
    const Block& block, std::uint64_t separators, BlockState& state, std::uint64_t& rowsTotal)
{
    const char* const at = state.at;
    char* out = state.out;
    const char* wordStart = state.wordStart;
    std::uint32_t wordBase = state.wordBase;
    std::uint32_t lineBase = state.lineBase;
    for (; separators != 0; separators &= separators - 1) {
        const auto lane = static_cast<unsigned>(std::countr_zero(separators));
        const std::uint32_t sum = block.sums[lane];
        if constexpr (LongWords) {
            const auto size = static_cast<std::size_t>(at + lane - wordStart);
            CopyRest(out + (wordStart - at), wordStart, size);
            wordStart = at + lane + 1;
        }
        if constexpr (Shape == Separators::Lines) {
            // Whether a separator is a space or an LF follows no pattern
            // that the processor could predict, so both take the same
            // instructions.
            const std::size_t growth = block.growths[lane];
            std::memcpy(out + lane,
                LineEnds.ends.data() + LineEnds.rows[sum - wordBase]
                    + LineEnds.columns[sum - lineBase],
                LineEndStore);
            out += growth;
            lineBase = growth != EntrySize - 1 ? sum : lineBase;
        } else if constexpr (Shape == Separators::OneWordLines) {
            std::memcpy(
                out + lane, LineEnds.ends.data() + LineEnds.alone[sum - wordBase], LineEndStore);
            out += LineEndSize - 1;
        } else {
            const std::uint32_t row = LineEnds.rows[sum - wordBase];
            std::memcpy(out + lane, LineEnds.ends.data() + row, LineEndStore);
            out += EntrySize - 1;
            rowsTotal += row;
        }
        CopyStart(out + lane + 1, at + lane + 1);
        wordBase = sum;
    }
    if constexpr (Shape == Separators::OneWordLines) {
        lineBase = wordBase;
    }
    state.out = out;
    state.wordBase = wordBase;
    state.lineBase = lineBase;
}

// The end of a block: the last separator starts the word in progress, and
// what the word and the line carry into the next block is reduced so that the
// sums stay inside the table.
inline void EndBlock(const Block& block, std::uint64_t separators, BlockState& state) noexcept
{
    if (separators != 0) {
        state.wordStart = state.at + BlockSize - std::countl_zero(separators);
    }
    const std::uint32_t blockSum = block.sums[BlockSize - 1];
    state.wordBase = 0 - std::uint32_t { ReducedSmallSums[blockSum - state.wordBase] };
    state.lineBase = 0 - std::uint32_t { ReducedSmallSums[blockSum - state.lineBase] };
    state.out += BlockSize;
    state.at += BlockSize;
}

// The first copy of a word that starts a block, at the loop's start or after
// the byte loop: one that starts after a separator had its copy there.
inline void StartBlock(const BlockState& state) noexcept
{
    if (state.wordStart == state.at) {
        CopyStart(state.out, state.at);
    }
}

// The output of the word in progress.
[[nodiscard]] inline char* WordOutput(const BlockState& state) noexcept
{
    return state.out + (state.wordStart - state.at);
}

// The blocks of a loop, each classified one block ahead of its use when the
// classifier ClassifiesAhead: the AVX-512 classifier's sums come through a
// chain of lookups and permutes that takes longer than the loop over a
// block's separators, so the loop over one block runs while the next is
// classified (the AVX2 and SSE2 ones gain nothing by it, and take one block
// at a time). Next(at, end) gives the block at at, the one classified ahead
// when there is one; after the loop jumps elsewhere, Restart.
template <class Classifier, bool Ahead = Classifier::ClassifiesAhead> struct BlocksAhead {
    Block blocks[2];
    Block* current = &blocks[0];
    Block* next = &blocks[1];
    bool ahead = false; // next holds the block after current

    const Block& Next(const char* at, const char* end) noexcept
    {
        if (ahead) {
            std::swap(current, next);
        } else {
            Classifier::Classify(at, *current);
        }
        ahead = static_cast<std::size_t>(end - at) >= InputNeeded + BlockSize;
        if (ahead) {
            Classifier::Classify(at + BlockSize, *next);
        }
        return *current;
    }

    void Restart() noexcept { ahead = false; }
};

template <class Classifier> struct BlocksAhead<Classifier, false> {
    Block block;

    const Block& Next(const char* at, const char* /*end*/) noexcept
    {
        Classifier::Classify(at, block);
        return block;
    }

    void Restart() noexcept { }
};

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
    // lineFloor, a line start the loop knows. The total is the reduced sum of
    // all the line's bytes, which equals that of its word values.
    const char* lineFloor = begin;
    BlockState state { begin, to, begin, 0, 0 };
    std::uint64_t afterSeparator = 1; // the byte before the block ended a word or a line
    std::uint64_t unusedRows = 0;

    BlocksAhead<Classifier> blocks;
    while (static_cast<std::size_t>(end - state.at) >= InputNeeded
        && static_cast<std::size_t>(limit - state.out) >= BlockRoom) {
        const char* const at = state.at;
        const Block& block = blocks.Next(at, end);
        const std::uint64_t separators = block.separators;
        const std::uint64_t followsSeparator = (separators << 1) | afterSeparator;
        if (((block.blanks & ~separators) | (separators & followsSeparator)) != 0) {
            const LinesWritten line = LineInProgress(lineFloor, state.wordStart, WordOutput(state));
            const LinesWritten written
                = WriteLinesOneByOne(line.in, end, line.out, limit, at + BlockSize);
            if (written.in < at + BlockSize) {
                return { static_cast<std::size_t>(written.in - begin), written.out };
            }
            state = { written.in, written.out, written.in, 0, 0 };
            lineFloor = written.in;
            blocks.Restart();
            afterSeparator = 1;
            continue;
        }
        StartBlock(state);

        // Whether a block holds a long word, or only LFs after a line of one
        // word so far, follows the shape of the input, so the processor
        // predicts it.
        if (HasLongWord(separators, static_cast<std::size_t>(at - state.wordStart))) [[unlikely]] {
            WriteSeparators<Separators::Lines, true>(block, separators, state, unusedRows);
        } else if (separators == block.lineFeeds && state.wordBase == state.lineBase) {
            WriteSeparators<Separators::OneWordLines, false>(block, separators, state, unusedRows);
        } else {
            WriteSeparators<Separators::Lines, false>(block, separators, state, unusedRows);
        }
        EndBlock(block, separators, state);
        afterSeparator = separators >> (BlockSize - 1);
    }

    const LinesWritten line = LineInProgress(lineFloor, state.wordStart, WordOutput(state));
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
    BlockState state { in, to, in, 0, 0 };
    // The sum of the words' rows in LineEnds, each its value scaled: the
    // row is the offset of the entry, so the loop has no value of its own.
    std::uint64_t rowsTotal = 0;
    constexpr std::uint64_t rowPerValue = 10 * LineEndStore;
    const auto written = [&](const char* retryFrom) {
        return WordsWritten { state.wordStart, WordOutput(state), rowsTotal / rowPerValue,
            retryFrom };
    };
    std::uint64_t afterSpace = 1;

    BlocksAhead<Classifier> blocks;
    while (static_cast<std::size_t>(end - state.at) >= InputNeeded) {
        if (static_cast<std::size_t>(limit - state.out) < BlockRoom) {
            return written(state.wordStart);
        }
        const char* const at = state.at;
        const Block& block = blocks.Next(at, end);
        const std::uint64_t spaces = block.separators & ~block.lineFeeds;
        if (((block.blanks & ~spaces) | (spaces & ((spaces << 1) | afterSpace))) != 0) {
            return written(at + BlockSize);
        }
        StartBlock(state);
        if (HasLongWord(spaces, static_cast<std::size_t>(at - state.wordStart))) [[unlikely]] {
            WriteSeparators<Separators::Spaces, true>(block, spaces, state, rowsTotal);
        } else {
            WriteSeparators<Separators::Spaces, false>(block, spaces, state, rowsTotal);
        }
        EndBlock(block, spaces, state);
        afterSpace = spaces >> (BlockSize - 1);
    }
    return written(end);
}

} // namespace kelvora::engine_internal
