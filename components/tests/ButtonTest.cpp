// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TButton on every toolkit: its caption, whether it is the default button,
// and its click. Enter's click of the default button is in LayerTest.cpp.
#include <gtest/gtest.h>

#include <string_view>

#include "components/Forms.h"
#include "components/TestDriver.h"
#include "components/tests/TestForm.h"

namespace kelvora {
namespace {

using ButtonTest = FormTest;

constexpr std::string_view ButtonLayout = R"layout([frmButton: TfrmTest]
Width = 240
Height = 80
Caption = "Button"

[btnDefault: TButton]
Left = 8
Top = 8
Width = 90
Height = 21
Caption = "Default"
Default = True
OnClick = btnDefaultClick
)layout";

TEST_F(ButtonTest, AButtonShowsItsCaptionAndItsClickRunsItsHandler)
{
    ASSERT_TRUE(Show(ButtonLayout));
    auto* button = Form().Field<TButton>("btnDefault");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ClassName(), "TButton");
    EXPECT_EQ(button->Caption(), "Default");
    EXPECT_EQ(drive::TextOf(*button), "Default");
    EXPECT_TRUE(button->Default());
    drive::Click(*button);
    EXPECT_TRUE(Form().Ran("btnDefaultClick btnDefault"));
}

} // namespace
} // namespace kelvora
