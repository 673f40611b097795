// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The part of the test driver that reads controls through the public
// headers alone, the same on every toolkit.
#include "components/TestDriver.h"

#include "components/core/ControlImpl.h"

namespace kelvora::drive {

std::string TextOf(const TControl& control)
{
    return control.GetImpl().ShownText();
}

} // namespace kelvora::drive
