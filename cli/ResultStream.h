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

// Reads inFd to its end and writes the result line of every line, each
// followed by LF. An empty input has no lines and gives no output. A regular
// file is mapped rather than read, window by window; one that shrinks in the
// meantime reads as NULs where it lost its bytes, so its last line is
// answered as the bytes it had, and one that grows is read to its new end.
// Either way the file's offset is left at the end, as reading leaves it.
// mapWindow, rounded up to whole pages, is the size of the windows: a few
// MiB keep the system calls few and the memory small; tests take smaller ones
// to put the windows' edges everywhere.
inline constexpr std::size_t MapWindowSize = std::size_t { 4 } << 20;
[[nodiscard]] std::optional<IoError> WriteResultLinesOfStream(
    int inFd, int outFd, std::size_t mapWindow = MapWindowSize);

} // namespace kelvora::calc
