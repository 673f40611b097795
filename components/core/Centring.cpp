// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Centring.h"

#include <algorithm>

namespace kelvora::rules {

int CentredOrigin(int screenExtent, int windowExtent)
{
    return std::max(0, (screenExtent - windowExtent) / 2);
}

TOrigin CentredPlace(const TArea& screen, const TArea& workArea, int width, int height)
{
    const auto origin = [](int start, int extent, int low, int room, int windowExtent) {
        // The floor of 0 applies to the offset within the screen, so a negative start survives:
        // -1920 + (1920 - 800) / 2 = -1360.
        const int centred = start + CentredOrigin(extent, windowExtent);
        // max comes last so that the near edge wins when the window exceeds room: low 40, room
        // 1040, windowExtent 1100 gives at most -20, then 40.
        return std::max(low, std::min(centred, low + room - windowExtent));
    };
    return { origin(screen.left, screen.width, workArea.left, workArea.width, width),
        origin(screen.top, screen.height, workArea.top, workArea.height, height) };
}

} // namespace kelvora::rules
