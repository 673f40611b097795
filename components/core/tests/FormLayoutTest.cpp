// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/FormLayout.h"

#include <gtest/gtest.h>

#include "components/Forms.h"

namespace kelvora::layout {
namespace {

constexpr const char* smallForm = R"(
[frmTest: TfrmTest]
Width = 300
Height = 200
Caption = "Test"
Position = poScreenCenter
Font.Style = []
OnActivate = FormActivate

[Label1: TLabel]
Caption = "Name"

[Edit1: TEdit]
TabOrder = 1
AccessibleLabel = Label1

[Memo1: TMemo]
TabOrder = 0
OnDblClick = Memo1DblClick

[Button1: TButton]
Default = True
OnClick = Button1Click
)";

// Settings that smallForm leaves out must come back with their defaults, while those it gives are
// checked next to them to show that they are read.
TEST(FormLayout, UnsetSettingsKeepThePlatformDefaults)
{
    const TFormLayout form = ParseFormLayout(smallForm);
    EXPECT_EQ(form.name, "frmTest");
    EXPECT_EQ(form.position, TPosition::ScreenCenter);
    // The layout sets only Font.Style, so the font's name and height must still be the defaults:
    // one font setting does not clear the others.
    EXPECT_EQ(form.font.name, "MS Sans Serif");
    EXPECT_EQ(form.font.height, -11);
    EXPECT_EQ(form.pixelsPerInch, 96);
    EXPECT_EQ(form.textHeight, 13);
    // The form's own section is not counted among the controls. ASSERT stops the test here, since
    // the indexing below would run past the end of a shorter list.
    ASSERT_EQ(form.controls.size(), 4U);
    // The class is asserted before As views the settings as that class, so a control of another
    // kind ends the test instead of being read as an edit box.
    ASSERT_EQ(form.controls[1]->controlClass, TControlClass::Edit);
    const auto& edit = As<TEditSettings>(*form.controls[1]);
    EXPECT_TRUE(edit.autoSelect);
    EXPECT_TRUE(edit.hideSelection);
    EXPECT_FALSE(edit.readOnly);
    EXPECT_EQ(edit.maxLength, 0);
    // Parsing keeps the label as a plain name; whether such a control exists is checked later, by
    // CheckBindings.
    EXPECT_EQ(edit.accessibleLabel, "Label1");
    ASSERT_EQ(form.controls[2]->controlClass, TControlClass::Memo);
    const auto& memo = As<TMemoSettings>(*form.controls[2]);
    EXPECT_TRUE(memo.wantReturns);
    EXPECT_FALSE(memo.wantTabs);
    EXPECT_TRUE(memo.wordWrap);
    EXPECT_EQ(memo.scrollBars, TScrollStyle::None);
    EXPECT_EQ(memo.HandlerOf("OnDblClick"), "Memo1DblClick");
    EXPECT_FALSE(memo.accessibleLive);
    ASSERT_EQ(form.controls[3]->controlClass, TControlClass::Button);
    EXPECT_TRUE(As<TButtonSettings>(*form.controls[3]).defaultButton);
    EXPECT_FALSE(As<TButtonSettings>(*form.controls[3]).cancel);
}

TEST(FormLayout, AMemoMayAnnounceTheLinesAddedToIt)
{
    const TFormLayout form = ParseFormLayout("[F: TF]\n[M: TMemo]\nAccessibleLive = True");
    ASSERT_EQ(form.controls.size(), 1U);
    EXPECT_TRUE(As<TMemoSettings>(*form.controls[0]).accessibleLive);
}

// Memo1 has TabOrder 0 and Edit1 has 1, so they swap their places in the file. Button1 sets no
// TabOrder and comes last, and Label1 is left out, which makes three entries from four controls.
TEST(FormLayout, TabSequenceFollowsTabOrderThenCreationAndSkipsLabels)
{
    const TFormLayout form = ParseFormLayout(smallForm);
    const auto sequence = TabSequence(form);
    ASSERT_EQ(sequence.size(), 3U);
    EXPECT_EQ(sequence[0]->name, "Memo1");
    EXPECT_EQ(sequence[1]->name, "Edit1");
    EXPECT_EQ(sequence[2]->name, "Button1");
}

// Each layout holds one mistake, so that the error can only come from the rule named in its
// reason. A new setting, class or value that makes one of these texts valid needs its row changed.
TEST(FormLayout, UnknownClassesSettingsAndValuesAreLayoutErrors)
{
    const struct {
        const char* text;
        const char* expected;
        const char* reason;
    } cases[] = {
        { "", "no form section", "empty layout" },
        { "[F: TF]\n[C: TNoSuchControl]", "C: unknown control class TNoSuchControl",
            "unknown class" },
        { "[F: TF]\n[L: TLabel]\nTabOrder = 1", "L.TabOrder: TLabel has no setting TabOrder",
            "labels take no focus" },
        { "[F: TF]\n[E: TEdit]\nCaption = \"x\"", "TEdit has no setting Caption", "edit has Text" },
        { "[F: TF]\n[M: TMemo]\nOnClick = X", "TMemo has no setting OnClick", "memo click" },
        { "[F: TF]\nBorderWidth = 1", "F.BorderWidth: TF has no setting", "unknown form setting" },
        { "[F: TF]\nWidth = \"570\"", "F.Width: an integer is expected", "string for integer" },
        { "[F: TF]\nWidth = -1", "lies outside", "negative width" },
        { "[F: TF]\nCaption = Kelvora", "a string in double quotes", "unquoted caption" },
        { "[F: TF]\nColor = clRed", "unknown value clRed", "not a system colour" },
        { "[F: TF]\nPosition = poMiddle", "unknown value poMiddle", "unknown position" },
        { "[F: TF]\nFont.Style = [fsShadow]", "unknown font style fsShadow", "unknown style" },
        { "[F: TF]\nFont.Style = fsBold", "a set such as", "style not a set" },
        { "[F: TF]\nFont.Height = 0", "font height of 0", "zero height" },
        { "[F: TF]\n[B: TButton]\nDefault = Yes", "True or False is expected", "bad boolean" },
        { "[F: TF]\n[M: TMemo]\nMaxLength = 10", "lies outside 0 to 0", "memo limit" },
        { "[F: TF]\n[M: TMemo]\nScrollBars = ssAll", "unknown value ssAll", "bad scroll style" },
        { "[F: TF]\n[E: TEdit]\nAccessibleLive = True", "TEdit has no setting AccessibleLive",
            "live edit box" },
        { "[F: TF]\n[E: TEdit]\nOnClick = X", "TEdit has no setting OnClick", "edit click" },
        { "[F: TF]\nShortCut.Clear = \"Ctrl+Q+\"", "F.ShortCut.Clear: unknown shortcut Ctrl+Q+",
            "bad shortcut" },
        { "[F: TF]\nShortCut.Clear = Ctrl", "a string in double quotes", "unquoted shortcut" },
        { "[F: TF]\nShortCut.A.B = \"F5\"", "a handler's name is expected", "dotted handler" },
    };
    for (const auto& c : cases) {
        try {
            (void)ParseFormLayout(c.text);
            // Reached only if parsing accepted the text. ADD_FAILURE records the failure and lets
            // the loop go on to the remaining rows.
            ADD_FAILURE() << "no error for " << c.reason;
        } catch (const ELayoutError& error) {
            // Only a part of the message is compared, so a row can leave out the line number and
            // other wording around the part that it checks.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.reason << ": " << error.what();
        }
    }
}

// Parsing accepts any handler name, as it cannot know what the form's code offers. CheckBindings
// then compares the names with the bound handlers and throws ELayoutError for one that is absent.
TEST(FormLayout, HandlerNamesMustBeBound)
{
    const TFormLayout form = ParseFormLayout(smallForm);
    const TNotifyEvent none = [](TObject*) {};
    TFormBindings all;
    all.Handler("FormActivate", none).Handler("Memo1DblClick", none).Handler("Button1Click", none);
    EXPECT_NO_THROW(CheckBindings(form, all));

    TFormBindings missing;
    missing.Handler("FormActivate", none).Handler("Memo1DblClick", none);
    try {
        CheckBindings(form, missing);
        ADD_FAILURE() << "a missing handler was accepted";
    } catch (const ELayoutError& error) {
        EXPECT_NE(
            std::string(error.what()).find("Button1.OnClick: the form has no handler Button1Click"),
            std::string::npos)
            << error.what();
    }

    // This layout names no handler, so the label that matches no control is what must make
    // CheckBindings throw. Parsing stands outside EXPECT_THROW because it must succeed.
    const TFormLayout badLabel = ParseFormLayout("[F: TF]\n[E: TEdit]\nAccessibleLabel = Nowhere");
    EXPECT_THROW(CheckBindings(badLabel, all), ELayoutError);
}

// The part of the setting's name after "ShortCut." is the handler, and the quoted value is the
// key: ShortCut.Clear = "Ctrl+L" gives handler Clear, key L and modifier ssCtrl. The shortcuts
// keep the order of the layout.
TEST(FormLayout, AShortCutBindsAKeyToAHandlerThatTheFormMustHave)
{
    const TFormLayout form
        = ParseFormLayout("[F: TF]\nShortCut.Clear = \"Ctrl+L\"\nShortCut.Help = \"F1\"\n");
    ASSERT_EQ(form.shortCuts.size(), 2U);
    EXPECT_EQ(form.shortCuts[0].shortCut.key, TKey::L);
    EXPECT_EQ(form.shortCuts[0].shortCut.modifiers, ssCtrl);
    EXPECT_EQ(form.shortCuts[0].handler, "Clear");
    EXPECT_EQ(form.shortCuts[1].shortCut.key, TKey::F1);
    const TNotifyEvent none = [](TObject*) {};
    TFormBindings onlyClear;
    onlyClear.Handler("Clear", none);
    try {
        CheckBindings(form, onlyClear);
        ADD_FAILURE() << "a shortcut without its handler was accepted";
    } catch (const ELayoutError& error) {
        EXPECT_STREQ(error.what(), "layout line 3: F.ShortCut.Help: the form has no handler Help");
    }
}

TEST(FormLayout, AHandlerMissingForAnyEventIsAnErrorThatNamesItsLine)
{
    const TFormLayout form = ParseFormLayout(smallForm);
    const TNotifyEvent none = [](TObject*) {};
    const struct {
        const char* left;
        const char* expected;
    } cases[] = {
        { "FormActivate",
            "layout line 8: frmTest.OnActivate: the form has no handler FormActivate" },
        { "Memo1DblClick",
            "layout line 19: Memo1.OnDblClick: the form has no handler Memo1DblClick" },
        { "Button1Click", "layout line 23: Button1.OnClick: the form has no handler Button1Click" },
    };
    for (const auto& c : cases) {
        TFormBindings bindings;
        // Two of the three handlers are bound in each round. With just one missing, the expected
        // message does not depend on the order in which CheckBindings visits the events.
        for (const char* handler : { "FormActivate", "Memo1DblClick", "Button1Click" }) {
            // The conversion to std::string makes this compare the characters; two const char
            // pointers would be compared by address.
            if (std::string(handler) != c.left) {
                bindings.Handler(handler, none);
            }
        }
        try {
            CheckBindings(form, bindings);
            ADD_FAILURE() << "no error without " << c.left;
        } catch (const ELayoutError& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
    }
}

} // namespace
} // namespace kelvora::layout
