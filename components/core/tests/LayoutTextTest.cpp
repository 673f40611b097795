// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/LayoutText.h"

#include <gtest/gtest.h>

#include "components/Forms.h"

namespace kelvora::layout {
namespace {

TEST(LayoutText, ReadsSectionsSettingsAndEveryKindOfValue)
{
    // The text mixes CRLF and LF endings, indents one setting and omits the space after a colon,
    // so that a single parse covers these variations along with the kinds of value.
    const auto sections = ParseLayoutText("# a comment\r\n"
                                          "[frmMain: TfrmMain]\r\n"
                                          "  Left = -192\r\n"
                                          "Caption = \"Say \"\"hi\"\" \xC3\xA9\"\r\n"
                                          "\r\n"
                                          "Font.Style = [fsBold, fsItalic]\n"
                                          "Empty = []\n"
                                          "[Label1:TLabel]\n"
                                          "Visible = True\n");
    ASSERT_EQ(sections.size(), 2U);
    EXPECT_EQ(sections[0].name, "frmMain");
    EXPECT_EQ(sections[0].className, "TfrmMain");
    // Left, Caption, Font.Style and Empty; the blank line between them adds no setting and does
    // not end the section.
    ASSERT_EQ(sections[0].settings.size(), 4U);
    EXPECT_EQ(sections[0].settings[0].key, "Left");
    EXPECT_EQ(sections[0].settings[0].value.kind, TValueKind::Integer);
    EXPECT_EQ(sections[0].settings[0].value.integer, -192);
    // Lines are counted from 1 and the comment counts too: comment 1, header 2, Left 3.
    EXPECT_EQ(sections[0].settings[0].line, 3);
    EXPECT_EQ(sections[0].settings[1].value.kind, TValueKind::String);
    // A doubled quote inside a string stands for one quote, and the two UTF-8 bytes come through
    // unchanged.
    EXPECT_EQ(sections[0].settings[1].value.text, "Say \"hi\" \xC3\xA9");
    EXPECT_EQ(sections[0].settings[2].value.identifiers,
        (std::vector<std::string> { "fsBold", "fsItalic" }));
    // Empty brackets still make a set, one without names, not a missing value.
    EXPECT_EQ(sections[0].settings[3].value.kind, TValueKind::Set);
    EXPECT_TRUE(sections[0].settings[3].value.identifiers.empty());
    EXPECT_EQ(sections[1].name, "Label1");
    EXPECT_EQ(sections[1].className, "TLabel");
    // At this level True is just a name. ParseFormLayout is what demands True or False where a
    // setting is boolean.
    EXPECT_EQ(sections[1].settings[0].value.kind, TValueKind::Identifier);
    EXPECT_EQ(sections[1].settings[0].value.text, "True");
}

TEST(LayoutText, EmptyStringAndEmptyTextAreFine)
{
    EXPECT_TRUE(ParseLayoutText("").empty());
    // The last line has no line break and must still be read. The empty string is a value, unlike
    // nothing after the equals sign, which is an error in the test below.
    const auto sections = ParseLayoutText("[A: TB]\nText = \"\"");
    EXPECT_EQ(sections[0].settings[0].value.text, "");
}

TEST(LayoutText, SyntaxFaultsAreLayoutErrorsNamingTheLine)
{
    // Faults on different lines show that the number in the message follows the text; the entries
    // without a number check the wording alone. Object names must be unique even when the classes
    // differ, as with A: TB and A: TC. The twenty nines exceed even a 64-bit integer, so overflow
    // is reported like any other malformed number instead of wrapping.
    const struct {
        const char* text;
        const char* expected; // a part of the message
        const char* reason;
    } cases[] = {
        { "Left = 1", "line 1: a setting stands before the first section", "no section yet" },
        { "[A: TB]\nLeft 1", "line 2: a setting needs", "no equals sign" },
        { "[A TB]", "line 1: a section header needs", "no colon" },
        { "[A: TB", "closing bracket", "unclosed header" },
        { "[A: TB]\n[A: TC]", "line 2: the name A is used twice", "duplicate object" },
        { "[A: TB]\nX = 1\nX = 2", "line 3: X is set twice", "duplicate key" },
        { "[A: TB]\nX = \"open", "no closing quote", "unclosed string" },
        { "[A: TB]\nX = \"a\" b", "text follows a string", "junk after string" },
        { "[A: TB]\nX = 12a", "is not an integer", "bad integer" },
        { "[A: TB]\nX = 99999999999999999999", "is not an integer", "integer overflow" },
        { "[A: TB]\nX =", "a value is missing", "no value" },
        { "[A: TB]\nX = [a, ]", "ends with a comma", "dangling comma" },
        { "[A: TB]\nX = [\"a\"]", "other than names", "string in a set" },
        { "[A: TB]\nX = a b", "is not a value", "two words" },
        { "[A: TB]\n1X = 1", "is not a setting name", "key starting with a digit" },
        { "[A: TB]\nFont..Name = 1", "is not a setting name", "empty key part" },
    };
    for (const auto& c : cases) {
        // Only ELayoutError is caught: an exception of another type leaves the loop and fails the
        // test.
        try {
            (void)ParseLayoutText(c.text);
            ADD_FAILURE() << "no error for " << c.reason;
        } catch (const ELayoutError& error) {
            // Searches for a fragment, so the rest of the message may change without breaking the
            // case.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.reason << ": " << error.what();
        }
    }
}

} // namespace
} // namespace kelvora::layout
