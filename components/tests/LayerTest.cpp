// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The component layer on its own test form, through the public headers and
// the test driver only, so that the same tests run on every toolkit: every
// class of the registry is made from the layout, bound to its field and its
// events, and does what its class's primitives say. A new control class
// gets its control in LayerForm.layout and its tests here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "components/Forms.h"
#include "components/TestDriver.h"
#include "components/tests/LayerForm.h"

namespace kelvora {
namespace {

bool Ran(const TfrmLayer& form, const std::string& event)
{
    return std::find(form.events.begin(), form.events.end(), event) != form.events.end();
}

TEST_F(LayerFormTest, EveryClassIsMadeFromTheLayoutAndBoundToItsField)
{
    TfrmLayer& form = Form();
    ASSERT_NE(form.lblEdit, nullptr);
    ASSERT_NE(form.edtFirst, nullptr);
    ASSERT_NE(form.memLines, nullptr);
    ASSERT_NE(form.btnDefault, nullptr);
    const struct {
        const TControl* control;
        const char* className;
        const char* text;
    } cases[] = {
        { form.lblEdit, "TLabel", "An edit box" },
        { form.edtFirst, "TEdit", "first" },
        { form.memLines, "TMemo", "" },
        { form.btnDefault, "TButton", "Default" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->ClassName(), c.className) << c.control->Name();
        EXPECT_EQ(drive::TextOf(*c.control), c.text) << c.control->Name();
        EXPECT_EQ(form.FindControl(c.control->Name()), c.control);
    }
    EXPECT_EQ(form.lblEdit->Caption(), "An edit box");
    EXPECT_EQ(form.edtFirst->Text(), "first");
    EXPECT_EQ(form.btnDefault->Caption(), "Default");
    EXPECT_TRUE(form.btnDefault->Default());
}

TEST_F(LayerFormTest, EventsRunTheHandlersThatTheLayoutNames)
{
    TfrmLayer& form = Form();
    EXPECT_TRUE(Ran(form, "FormActivate form"));
    drive::Click(*form.btnDefault);
    EXPECT_TRUE(Ran(form, "btnDefaultClick btnDefault"));
    form.memLines->Lines().Add("word");
    drive::DoubleClick(*form.memLines);
    EXPECT_TRUE(Ran(form, "memLinesDblClick memLines"));
}

TEST_F(LayerFormTest, EnterInTheEditBoxClicksTheDefaultButtonAndTabMovesOn)
{
    TfrmLayer& form = Form();
    EXPECT_EQ(drive::FocusedControl(form), form.edtFirst);
    drive::PressKey(*form.edtFirst, drive::TKey::Enter);
    EXPECT_TRUE(Ran(form, "btnDefaultClick btnDefault"));
    drive::PressKey(*form.edtFirst, drive::TKey::Tab);
    EXPECT_EQ(drive::FocusedControl(form), form.btnDefault);
}

TEST_F(LayerFormTest, TabSelectsAnAutoSelectBoxsTextAndPutsTheCaretAtTheEndOfAnother)
{
    TfrmLayer& form = Form();
    TControl* plain = form.FindControl("edtPlain");
    ASSERT_NE(plain, nullptr);
    form.memLines->SetFocus();
    drive::PressKey(*form.memLines, drive::TKey::Tab);
    ASSERT_EQ(drive::FocusedControl(form), plain);
    EXPECT_EQ(drive::SelectedText(*plain), "");
    drive::TypeText(*plain, "!");
    EXPECT_EQ(drive::TextOf(*plain), "plain!");
    form.btnDefault->SetFocus();
    drive::PressKey(*form.btnDefault, drive::TKey::Tab, drive::ssShift);
    ASSERT_EQ(drive::FocusedControl(form), form.edtFirst);
    EXPECT_EQ(drive::SelectedText(*form.edtFirst), "first");
}

TEST_F(LayerFormTest, AShortCutRunsItsHandlerInAnyControlAndGoesNoFurther)
{
    TfrmLayer& form = Form();
    const auto ran = [&form] {
        return std::count(form.events.begin(), form.events.end(), "FormShortCut form");
    };
    drive::PressKey(*form.edtFirst, drive::TKey::L, drive::ssCtrl);
    EXPECT_EQ(ran(), 1);
    EXPECT_EQ(form.edtFirst->Text(), "first");
    form.memLines->SetFocus();
    drive::PressKey(*form.memLines, drive::TKey::L, drive::ssCtrl);
    EXPECT_EQ(ran(), 2);
    EXPECT_EQ(form.memLines->Text(), "");
    // Only with exactly its modifiers.
    drive::PressKey(*form.memLines, drive::TKey::L, drive::ssCtrl | drive::ssShift);
    drive::PressKey(*form.memLines, drive::TKey::K, drive::ssCtrl);
    EXPECT_EQ(ran(), 2);
}

TEST_F(LayerFormTest, MemoLinesAddCountAndClear)
{
    TStrings& lines = Form().memLines->Lines();
    EXPECT_EQ(lines.Add("one"), 0);
    EXPECT_EQ(lines.Add("two"), 1);
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Text(), "one\r\ntwo\r\n");
    lines.Clear();
    EXPECT_EQ(lines.Text(), "");
    EXPECT_EQ(lines.Count(), 0);
}

// Binds the layer form's layout with a field of the wrong class.
class TfrmWrongField : public TForm {
public:
    TfrmWrongField()
    {
        TFormBindings bindings;
        bindings.Field("btnDefault", button)
            .Handler("btnDefaultClick", {})
            .Handler("memLinesDblClick", {})
            .Handler("FormActivate", {})
            .Handler("FormShortCut", {});
        LoadLayout(LayerLayout, bindings);
    }
    TEdit* button = nullptr;
};

TEST(LayerForm, AFieldOfAnotherClassThanItsControlIsALayoutError)
{
    drive::InitTestApplication();
    try {
        TfrmWrongField form;
        ADD_FAILURE() << "a field of another class was bound";
    } catch (const ELayoutError& error) {
        EXPECT_STREQ(error.what(), "layout: the class of btnDefault does not fit its field");
    }
}

} // namespace
} // namespace kelvora
