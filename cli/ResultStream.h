// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The result lines of kelvora-calc written to a file descriptor, for a list of
// texts or for every line of an input stream.
//
// Lines end at LF only; every other byte, CR and NUL included, belongs to the
// line's text, and a last line without LF still counts. The loop streams: it
// writes what it has made before each read that may block, so an interactive
// caller gets every answer as soon as its line is complete, and it holds no
// more than about the longest line plus a fixed buffer in memory. A line of
// valid UTF-8 is valued in NFC (Composition.h) and its result line shows it
// so; every other line's bytes go in and out untouched.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kelvora::calc {

struct IoError {
    enum class Operation { Read, Write };
    Operation operation;
    int error; // the errno value
};

// Writes all of bytes, carrying on after short writes and interruptions.
[[nodiscard]] std::optional<IoError> WriteAll(int fd, std::string_view bytes);

// Writes the result line of each line of each text, each followed by LF: a
// text's lines are cut as those of a stream are, and an empty text is one
// empty line.
[[nodiscard]] std::optional<IoError> WriteResultLinesOfTexts(
    std::span<const std::string_view> texts, int outFd);

// The sizes WriteResultLinesOfStream works with. Reads and the output
// written after each stay small enough that the input, the output and the
// engine's tables fit in a core's L2 cache together, and large enough that
// the system calls cost little next to the work. A line of a regular file
// of which mapFrom bytes are pending, one longer than a read, is mapped
// instead, in a window of mapWindow bytes (whole pages) or as many as it
// takes to reach its LF: the line costs no copy and no buffer of its size.
// Shorter lines are read: mapping a window and unmapping it costs the
// kernel about as much for each page as read() costs to copy it, and the
// first touch of a mapped page is the program's to wait for. Tests take
// small sizes to put the edges of reads, windows and the output buffer
// everywhere, and a mapFrom of 0 to map every line.
struct StreamSizes {
    std::size_t read = std::size_t { 128 } << 10;
    std::size_t mapFrom = std::size_t { 128 } << 10;
    std::size_t mapWindow = std::size_t { 4 } << 20;
    std::size_t output = std::size_t { 512 } << 10;
};

// Reads inFd to its end and writes the result line of every line, each
// followed by LF. An empty input has no lines and gives no output. A file
// that shrinks while a window of it is mapped reads as NULs where it lost
// its bytes, which its last line then holds; one that grows is read to its
// new end. The file's offset is left at its end, as reading leaves it.
// Output goes out before each read that may block; from a regular file,
// whenever the output buffer is full.
[[nodiscard]] std::optional<IoError> WriteResultLinesOfStream(
    int inFd, int outFd, StreamSizes sizes = {});

} // namespace kelvora::calc
