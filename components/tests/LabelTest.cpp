// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel on every toolkit: made from the layout with its caption.
#include <gtest/gtest.h>

#include <string_view>

#include "components/Forms.h"
#include "components/TestDriver.h"
#include "components/tests/TestForm.h"

namespace kelvora {
namespace {

using LabelTest = FormTest;

constexpr std::string_view LabelLayout = R"layout([frmLabel: TfrmTest]
Width = 240
Height = 80
Caption = "Label"

[lblEdit: TLabel]
Left = 8
Top = 8
Width = 60
Height = 13
Caption = "An edit box"

[edtNamed: TEdit]
Left = 8
Top = 24
Width = 180
Height = 21
AccessibleLabel = lblEdit
)layout";

TEST_F(LabelTest, ALabelShowsItsCaption)
{
    ASSERT_TRUE(Show(LabelLayout));
    auto* label = Form().Field<TLabel>("lblEdit");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ClassName(), "TLabel");
    EXPECT_EQ(label->Caption(), "An edit box");
    EXPECT_EQ(drive::TextOf(*label), "An edit box");
}

} // namespace
} // namespace kelvora
