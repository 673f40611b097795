// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Where the main form's controls sit on a screen of 96 pixels per inch,
// for the Windows tests that check that a font or a setting left the
// layout as it is.
#pragma once

#include <gtest/gtest.h>

#include "ui/UKelvora.h"

namespace kelvora {

// Expects every control of form at the layout's place and size: labels
// size themselves to their text, so only their height is fixed; edit boxes
// take the height of a 13-pixel font plus their border, 21.
inline void ExpectControlsAtTheirLayoutPlaces(TfrmMain& form)
{
    const struct {
        const TControl* control;
        int left, top, width, height;
    } places[] = {
        { form.Label1, 8, 8, -1, 13 },
        { form.Label2, 8, 48, -1, 13 },
        { form.edtnev, 8, 24, 265, 21 },
        { form.Memo1, 8, 96, 265, 217 },
        { form.Button1, 136, 65, 135, 19 },
        { form.edtszul, 8, 64, 121, 21 },
        { form.Memo2, 288, 8, 265, 305 },
    };
    for (const auto& c : places) {
        EXPECT_EQ(c.control->Left(), c.left) << c.control->Name();
        EXPECT_EQ(c.control->Top(), c.top) << c.control->Name();
        if (c.width >= 0) {
            EXPECT_EQ(c.control->Width(), c.width) << c.control->Name();
        }
        EXPECT_EQ(c.control->Height(), c.height) << c.control->Name();
    }
}

} // namespace kelvora
