// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/ShortCuts.h"

#include <gtest/gtest.h>

namespace kelvora::keys {
namespace {

// Each row is checked both ways: the text must parse to the row's key and modifiers, and KeyName
// must give back the spelling that the text used, so a key renamed on one side alone fails here.
TEST(ParseShortCut, ModifiersJoinedToOneKeyName)
{
    const struct {
        const char* text;
        TKey key;
        unsigned modifiers;
    } cases[] = {
        { "Ctrl+L", TKey::L, ssCtrl },
        { "L", TKey::L, ssNone },
        { "Shift+Ctrl+F5", TKey::F5, ssShift | ssCtrl },
        { "Ctrl+Shift+F5", TKey::F5, ssShift | ssCtrl },
        { "Alt+Enter", TKey::Enter, ssAlt },
        { "Ctrl+0", TKey::D0, ssCtrl },
        { "Shift+Alt+Ctrl+Del", TKey::Delete, ssShift | ssCtrl | ssAlt },
        { "F12", TKey::F12, ssNone },
        { "Ctrl+PgDn", TKey::PageDown, ssCtrl },
    };
    for (const auto& c : cases) {
        const auto shortCut = ParseShortCut(c.text);
        // The lines below dereference the result, so a text that does not parse has to end the
        // test here.
        ASSERT_TRUE(shortCut) << c.text;
        EXPECT_EQ(shortCut->key, c.key) << c.text;
        EXPECT_EQ(shortCut->modifiers, c.modifiers) << c.text;
        // Without a '+', rfind gives npos, and npos + 1 wraps to 0, so "F12" is compared whole; in
        // "Ctrl+PgDn" the name starts at 4 + 1 = 5.
        EXPECT_EQ(KeyName(c.key), std::string(c.text).substr(std::string(c.text).rfind('+') + 1))
            << c.text;
    }
}

TEST(ParseShortCut, AnythingElseNamesNoShortCut)
{
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        { "", "no key" },
        { "Ctrl+", "no key after the modifier" },
        { "ctrl+l", "names are compared exactly" },
        { "Ctrl+Ctrl+L", "a modifier twice" },
        { "Meta+L", "an unknown modifier" },
        { "Ctrl+F13", "no such function key" },
        { "Ctrl + L", "spaces around the names" },
        { "Ctrl+L+M", "two keys" },
        { "Escape", "the name is Esc" },
    };
    for (const auto& c : cases) {
        // The reason is printed because the text itself may be empty.
        EXPECT_FALSE(ParseShortCut(c.text)) << c.reason;
    }
}

TEST(IsShortCut, TheSameKeyWithExactlyItsModifiers)
{
    const TShortCut ctrlL { TKey::L, ssCtrl };
    EXPECT_TRUE(IsShortCut(ctrlL, TKey::L, ssCtrl));
    EXPECT_FALSE(IsShortCut(ctrlL, TKey::L, ssNone));
    // An extra modifier rules out a match just as a missing one does.
    EXPECT_FALSE(IsShortCut(ctrlL, TKey::L, ssCtrl | ssShift));
    EXPECT_FALSE(IsShortCut(ctrlL, TKey::K, ssCtrl));
    const TShortCut altEnter { TKey::Enter, ssAlt };
    // A short cut on Enter also answers to the keypad's Enter.
    EXPECT_TRUE(IsShortCut(altEnter, TKey::KeypadEnter, ssAlt));
}

} // namespace
} // namespace kelvora::keys
