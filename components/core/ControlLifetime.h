// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TControl's constructor and destructor. They own the toolkit's Impl, so
// they compile only where that is complete: each toolkit's Controls.cpp
// includes this once, after its Impl. Not for any other file.
#pragma once

#include <memory>
#include <utility>

#include "components/Controls.h"

namespace kelvora {

TControl::TControl(
    TForm& parent, const layout::TControlLayout& settings, std::unique_ptr<Impl>&& impl)
    : parent_(&parent)
    , settings_(&settings)
    , impl_(std::move(impl))
{
}

TControl::~TControl() = default;

} // namespace kelvora
