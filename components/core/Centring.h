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

} // namespace kelvora::rules
