// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit on every toolkit: made from the layout with its text. What the
// keyboard does in it among other controls is in LayerTest.cpp.
#include <gtest/gtest.h>

#include <string_view>

#include "components/Forms.h"
#include "components/TestDriver.h"
#include "components/tests/TestForm.h"

namespace kelvora {
namespace {

using EditTest = FormTest;

constexpr std::string_view EditLayout = R"layout([frmEdit: TfrmTest]
Width = 240
Height = 80
Caption = "Edit"

[edtFirst: TEdit]
Left = 8
Top = 8
Width = 180
Height = 21
Text = "first"
)layout";

TEST_F(EditTest, AnEditBoxShowsItsText)
{
    ASSERT_TRUE(Show(EditLayout));
    auto* edit = Form().Field<TEdit>("edtFirst");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->ClassName(), "TEdit");
    EXPECT_EQ(edit->Text(), "first");
    EXPECT_EQ(drive::TextOf(*edit), "first");
}

} // namespace
} // namespace kelvora
