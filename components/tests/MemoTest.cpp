// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TMemo on every toolkit: its lines and its double click.
#include <gtest/gtest.h>

#include <string_view>

#include "components/Forms.h"
#include "components/TestDriver.h"
#include "components/tests/TestForm.h"

namespace kelvora {
namespace {

// Every test gets its own form built from this layout, and SetUp looks the memo up once for the
// tests to share through Memo(). TTestForm binds a recording handler to the OnDblClick name below,
// so a test can check that the event ran.
constexpr std::string_view MemoLayout = R"layout([frmMemo: TfrmTest]
Width = 240
Height = 160
Caption = "Memo"

[memLines: TMemo]
Left = 8
Top = 8
Width = 180
Height = 120
OnDblClick = memLinesDblClick
AccessibleName = "Lines"
)layout";

class MemoTest : public FormTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Show(MemoLayout));
        // A failed assertion here keeps the test body from running, so Memo() never dereferences
        // null.
        memo_ = Form().Field<TMemo>("memLines");
        ASSERT_NE(memo_, nullptr);
    }

    TMemo& Memo() { return *memo_; }

private:
    TMemo* memo_ = nullptr;
};

TEST_F(MemoTest, AMemoStartsEmpty)
{
    EXPECT_EQ(Memo().ClassName(), "TMemo");
    EXPECT_EQ(drive::TextOf(Memo()), "");
}

TEST_F(MemoTest, ADoubleClickRunsTheHandlerThatTheLayoutNames)
{
    Memo().Lines().Add("word");
    drive::DoubleClick(Memo());
    EXPECT_TRUE(Form().Ran("memLinesDblClick memLines"));
}

TEST_F(MemoTest, MemoLinesAddCountAndClear)
{
    TStrings& lines = Memo().Lines();
    // Add returns the new line's zero-based index.
    EXPECT_EQ(lines.Add("one"), 0);
    EXPECT_EQ(lines.Add("two"), 1);
    EXPECT_EQ(lines.Count(), 2);
    // The last line ends in a line break too, so two lines give two breaks.
    EXPECT_EQ(lines.Text(), "one\r\ntwo\r\n");
    lines.Clear();
    EXPECT_EQ(lines.Text(), "");
    EXPECT_EQ(lines.Count(), 0);
}

} // namespace
} // namespace kelvora
