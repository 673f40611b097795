// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The part of the test driver that reads controls through the public
// headers alone, the same on every toolkit.
#include "components/TestDriver.h"

namespace kelvora::drive {

std::string TextOf(const TControl& control)
{
    if (const auto* edit = dynamic_cast<const TEdit*>(&control); edit != nullptr) {
        return edit->Text();
    }
    if (const auto* memo = dynamic_cast<const TMemo*>(&control); memo != nullptr) {
        return memo->Text();
    }
    if (const auto* label = dynamic_cast<const TLabel*>(&control); label != nullptr) {
        return label->Caption();
    }
    if (const auto* button = dynamic_cast<const TButton*>(&control); button != nullptr) {
        return button->Caption();
    }
    return {};
}

} // namespace kelvora::drive
