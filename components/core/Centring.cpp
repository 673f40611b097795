// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Centring.h"

#include <algorithm>

namespace kelvora::rules {

int CentredOrigin(int screenExtent, int windowExtent)
{
    return std::max(0, (screenExtent - windowExtent) / 2);
}

} // namespace kelvora::rules
