// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Where a window goes when it is centred on the screen.
//
// Every implementation of the layer uses these as they are, so that the
// rules hold alike on every toolkit.
#pragma once

namespace kelvora::rules {

// Where a window of outer extent windowExtent starts when centred on a screen
// of screenExtent: (screenExtent - windowExtent) / 2, the remainder dropped,
// and 0 when that is negative. For one axis; call it for each.
[[nodiscard]] int CentredOrigin(int screenExtent, int windowExtent);

// A rectangle of the desktop: a screen, or its work area (the screen less
// the task bars and docks that the system keeps free).
struct TArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TOrigin {
    int left = 0;
    int top = 0;
};

// Where a window of outer size width x height starts when centred on screen:
// CentredOrigin on each axis from the screen's corner, then moved into the
// work area as far as it needs, so that no task bar covers its caption; a
// window larger than the work area keeps its top-left corner inside.
[[nodiscard]] TOrigin CentredPlace(
    const TArea& screen, const TArea& workArea, int width, int height);

} // namespace kelvora::rules
