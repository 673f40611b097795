// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The component layer across its classes, through the public headers and
// the test driver only, so that the same tests run on every toolkit: the
// form's own events and shortcuts, the keyboard's rules between controls of
// several classes, and the binding of a form's fields. Each class's own
// tests are in its <Class>Test.cpp, on a layout of its own.
#include <gtest/gtest.h>

#include <string_view>

#include "components/Forms.h"
#include "components/TestDriver.h"
#include "components/tests/TestForm.h"

namespace kelvora {
namespace {

// A control of every class, with the settings and events that its class
// has, and an edit box without AutoSelect. It is no program's form: its
// names and texts say what they test.
constexpr std::string_view LayerLayout = R"layout([frmLayer: TfrmLayer]
Left = 100
Top = 100
Width = 400
Height = 240
Caption = "Layer"
Color = clBtnFace
Font.Height = -11
Font.Name = "MS Sans Serif"
Position = poScreenCenter
OnActivate = FormActivate
ShortCut.FormShortCut = "Ctrl+L"
PixelsPerInch = 96
TextHeight = 13

[lblEdit: TLabel]
Left = 8
Top = 8
Width = 60
Height = 13
Caption = "An edit box"

[edtFirst: TEdit]
Left = 8
Top = 24
Width = 180
Height = 21
Text = "first"
TabOrder = 0
AccessibleLabel = lblEdit

[edtPlain: TEdit]
Left = 200
Top = 56
Width = 90
Height = 21
Text = "plain"
TabOrder = 3
AutoSelect = False
AccessibleName = "Plain"

[memLines: TMemo]
Left = 8
Top = 56
Width = 180
Height = 120
TabOrder = 2
OnDblClick = memLinesDblClick
AccessibleName = "Lines"

[btnDefault: TButton]
Left = 200
Top = 24
Width = 90
Height = 21
Caption = "Default"
Default = True
TabOrder = 1
OnClick = btnDefaultClick)layout";

class LayerFormTest : public FormTest {
protected:
    void SetUp() override { ASSERT_TRUE(Show(LayerLayout)); }
};

TEST_F(LayerFormTest, EveryClassIsMadeFromTheLayoutAndBoundToItsField)
{
    TTestForm& form = Form();
    const struct {
        const char* name;
        const char* className;
        const char* text;
    } cases[] = {
        { "lblEdit", "TLabel", "An edit box" },
        { "edtFirst", "TEdit", "first" },
        { "memLines", "TMemo", "" },
        { "btnDefault", "TButton", "Default" },
    };
    for (const auto& c : cases) {
        const TControl* control = form.FindControl(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->ClassName(), c.className) << c.name;
        EXPECT_EQ(drive::TextOf(*control), c.text) << c.name;
    }
}

TEST_F(LayerFormTest, TheFormsEventsRunTheHandlersThatTheLayoutNames)
{
    EXPECT_TRUE(Form().Ran("FormActivate form"));
}

TEST_F(LayerFormTest, EnterInTheEditBoxClicksTheDefaultButtonAndTabMovesOn)
{
    TTestForm& form = Form();
    auto* edtFirst = form.Field<TEdit>("edtFirst");
    ASSERT_NE(edtFirst, nullptr);
    EXPECT_EQ(drive::FocusedControl(form), edtFirst);
    drive::PressKey(*edtFirst, drive::TKey::Enter);
    EXPECT_TRUE(form.Ran("btnDefaultClick btnDefault"));
    drive::PressKey(*edtFirst, drive::TKey::Tab);
    EXPECT_EQ(drive::FocusedControl(form), form.Field<TButton>("btnDefault"));
}

TEST_F(LayerFormTest, TabSelectsAnAutoSelectBoxsTextAndPutsTheCaretAtTheEndOfAnother)
{
    TTestForm& form = Form();
    auto* plain = form.Field<TEdit>("edtPlain");
    auto* edtFirst = form.Field<TEdit>("edtFirst");
    auto* memLines = form.Field<TMemo>("memLines");
    auto* btnDefault = form.Field<TButton>("btnDefault");
    ASSERT_TRUE(
        plain != nullptr && edtFirst != nullptr && memLines != nullptr && btnDefault != nullptr);
    memLines->SetFocus();
    drive::PressKey(*memLines, drive::TKey::Tab);
    ASSERT_EQ(drive::FocusedControl(form), plain);
    EXPECT_EQ(drive::SelectedText(*plain), "");
    drive::TypeText(*plain, "!");
    EXPECT_EQ(drive::TextOf(*plain), "plain!");
    btnDefault->SetFocus();
    drive::PressKey(*btnDefault, drive::TKey::Tab, drive::ssShift);
    ASSERT_EQ(drive::FocusedControl(form), edtFirst);
    EXPECT_EQ(drive::SelectedText(*edtFirst), "first");
}

TEST_F(LayerFormTest, AShortCutRunsItsHandlerInAnyControlAndGoesNoFurther)
{
    TTestForm& form = Form();
    auto* edtFirst = form.Field<TEdit>("edtFirst");
    auto* memLines = form.Field<TMemo>("memLines");
    ASSERT_TRUE(edtFirst != nullptr && memLines != nullptr);
    const auto ran = [&form] { return form.Count("FormShortCut form"); };
    drive::PressKey(*edtFirst, drive::TKey::L, drive::ssCtrl);
    EXPECT_EQ(ran(), 1);
    EXPECT_EQ(edtFirst->Text(), "first");
    memLines->SetFocus();
    drive::PressKey(*memLines, drive::TKey::L, drive::ssCtrl);
    EXPECT_EQ(ran(), 2);
    EXPECT_EQ(memLines->Text(), "");
    // Only with exactly its modifiers.
    drive::PressKey(*memLines, drive::TKey::L, drive::ssCtrl | drive::ssShift);
    drive::PressKey(*memLines, drive::TKey::K, drive::ssCtrl);
    EXPECT_EQ(ran(), 2);
}

// Binds the layer form's layout's controls to fields of their own classes.
class TfrmFields : public TForm {
public:
    TfrmFields()
    {
        TFormBindings bindings;
        bindings.Field("lblEdit", lblEdit)
            .Field("edtFirst", edtFirst)
            .Field("memLines", memLines)
            .Field("btnDefault", btnDefault);
        LoadLayout(LayerLayout, WithHandlers(bindings));
    }

    // The handlers that the layer form's layout names, bound to nothing.
    static TFormBindings& WithHandlers(TFormBindings& bindings)
    {
        return bindings.Handler("btnDefaultClick", {})
            .Handler("memLinesDblClick", {})
            .Handler("FormActivate", {})
            .Handler("FormShortCut", {});
    }

    TLabel* lblEdit = nullptr;
    TEdit* edtFirst = nullptr;
    TMemo* memLines = nullptr;
    TButton* btnDefault = nullptr;
};

TEST(LayerForm, EachFieldIsBoundToTheControlOfItsName)
{
    drive::InitTestApplication();
    const TfrmFields form;
    EXPECT_EQ(form.lblEdit, form.FindControl("lblEdit"));
    EXPECT_EQ(form.edtFirst, form.FindControl("edtFirst"));
    EXPECT_EQ(form.memLines, form.FindControl("memLines"));
    EXPECT_EQ(form.btnDefault, form.FindControl("btnDefault"));
    EXPECT_NE(form.btnDefault, nullptr);
}

// Binds the layer form's layout with a field of the wrong class.
class TfrmWrongField : public TForm {
public:
    TfrmWrongField()
    {
        TFormBindings bindings;
        bindings.Field("btnDefault", button);
        LoadLayout(LayerLayout, TfrmFields::WithHandlers(bindings));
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
