// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A window's screen scale: the pixels per inch of the screen it is on, its
// outer size around a client area, and system metrics, each for a given
// scale.
//
// The functions that answer these per window or per scale came with
// Windows 10 (1607); they are looked up at run time, so that the program
// still starts on the oldest Windows its manifest lists. Where they are
// missing, everything is at the system's one scale, and a metric for
// another scale is the system's scaled by the ratio of pixels per inch.
#pragma once

#include "components/win32/WinApi.h"

namespace kelvora::win32 {

// The pixels per inch of the screen at the system's start: the scale that
// the system's own metrics are in when no per-window scale is known.
[[nodiscard]] UINT SystemPixelsPerInch();

// The pixels per inch of the screen that window is on, or the system's.
[[nodiscard]] UINT PixelsPerInchOf(HWND window);

// The outer size of a window of these styles, without a menu, whose client
// area is client, on a screen of pixelsPerInch.
[[nodiscard]] SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, UINT pixelsPerInch);

// The system metric index (SM_CXSMICON, say) on a screen of pixelsPerInch.
[[nodiscard]] int SystemMetric(int index, UINT pixelsPerInch);

} // namespace kelvora::win32
