// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A batch path driven as the calculator drives it: the input arrives in
// pieces, each call gets an output room of its own, and what a call leaves
// unconsumed comes again with the next piece. The sizes come from the
// caller, so that tests and the fuzz target put the ends of pieces, blocks
// and rooms everywhere. Shared by the engine tests and the fuzz target.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/ResultLine.h"
#include "engine/internal/BatchPaths.h"

namespace kelvora::engine_internal {

inline const char* PathName(BatchPath path)
{
    switch (path) {
    case BatchPath::ByteLoop:
        return "ByteLoop";
    case BatchPath::Sse2:
        return "Sse2";
    case BatchPath::Avx2:
        return "Avx2";
    case BatchPath::Avx512:
        return "Avx512";
    }
    return "Unknown";
}

// How GoogleTest shows a path in test names and messages.
inline void PrintTo(BatchPath path, std::ostream* out)
{
    *out << PathName(path);
}

} // namespace kelvora::engine_internal

namespace kelvora::fixtures {

// The result lines of the complete lines of input, each with its LF, made by
// path. nextPiece() and nextRoom() give the size of each piece and of each
// room (at least 1). Each room is a heap block of exactly that size, so that
// AddressSanitizer sees a store past it; when a room is too small for any
// progress, a room large enough for everything pending follows.
template <class NextPiece, class NextRoom>
std::string FedInPieces(
    engine_internal::BatchPath path, std::string_view input, NextPiece nextPiece, NextRoom nextRoom)
{
    std::string pending;
    std::string out;
    const auto write = [&](std::size_t room) {
        const auto buffer = std::make_unique<char[]>(room);
        const auto [consumed, end]
            = engine_internal::WriteResultLinesBy(path, pending, buffer.get(), buffer.get() + room);
        out.append(buffer.get(), static_cast<std::size_t>(end - buffer.get()));
        pending.erase(0, consumed);
        return consumed;
    };
    while (!input.empty()) {
        const std::size_t piece = std::min<std::size_t>(input.size(), nextPiece());
        pending.append(input.substr(0, piece));
        input.remove_prefix(piece);
        while (pending.find('\n') != std::string::npos) {
            if (write(nextRoom()) == 0 && write(MaxResultLineSize(pending.size()) + 1) == 0) {
                break;
            }
        }
    }
    return out;
}

// The result line of text written by ResultLinePieces on path, into rooms of
// the sizes that nextRoom() gives (at least TotalSize bytes), each a heap
// block of exactly that size.
template <class NextRoom>
std::string LineInPieces(engine_internal::BatchPath path, std::string_view text, NextRoom nextRoom)
{
    engine_internal::PiecesBy line(path, text);
    std::string out;
    while (!line.Done()) {
        const std::size_t room = nextRoom();
        const auto buffer = std::make_unique<char[]>(room);
        char* const end = line.WriteSome(buffer.get(), buffer.get() + room);
        if (end == buffer.get()) {
            break; // no progress: the caller sees a line cut short
        }
        out.append(buffer.get(), static_cast<std::size_t>(end - buffer.get()));
    }
    return out;
}

} // namespace kelvora::fixtures
