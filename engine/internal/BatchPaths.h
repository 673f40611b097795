// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The ways WriteResultLines can go through a buffer of many lines. Each gives
// exactly the bytes of WriteResultLine line by line; they differ only in how
// many bytes they look at a time.
#pragma once

#include <string_view>

#include "engine/ResultLine.h"

namespace kelvora::batch {

// One line at a time, one byte at a time: works on every processor.
[[nodiscard]] ResultLinesWritten WriteByLines(
    std::string_view lines, char* to, char* limit) noexcept;

#if defined(__SSE2__)
// Most lines valued sixteen bytes at a time (ResultLinesSse2.cpp).
[[nodiscard]] ResultLinesWritten WriteBySse2(
    std::string_view lines, char* to, char* limit) noexcept;
#endif

} // namespace kelvora::batch
