// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The web toolkit in the page's own terms: which elements the controls are,
// the text that crosses from the page to the layer, an input method's text
// in an edit box, and the live region of a memo. The behaviour that every
// toolkit shares is tested in components/tests and ui/tests.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "components/Forms.h"
#include "components/TestDriver.h"

namespace kelvora {
namespace {

// A form whose layout the test gives.
class TPageForm : public TForm {
public:
    explicit TPageForm(const TFormBindings& bindings)
    {
        LoadLayout("[frmPage: TfrmPage]\nCaption = \"Oldal\"\nWidth = 300\nHeight = 200\n"
                   "[lblName: TLabel]\nCaption = \"N\xC3\xA9v\"\n"
                   "[edtName: TEdit]\nTabOrder = 0\nAccessibleLabel = lblName\n"
                   "[memLog: TMemo]\nTabOrder = 1\nAccessibleName = \"Napl\xC3\xB3\"\n"
                   "AccessibleLive = True\n"
                   "[memPlain: TMemo]\nTabOrder = 2\n"
                   "[btnGo: TButton]\nCaption = \"Mehet\"\nTabOrder = 3\n",
            bindings);
    }
};

// clang-format off
// What the page says of the element with an id: its tag, its label's
// target (for) or accessible name (aria-label), or its role.
EM_JS(char*, PageAttribute, (const char* id, const char* attribute, int* length), {
    const element = document.getElementById(UTF8ToString(id));
    const name = UTF8ToString(attribute);
    const value = !element ? "(none)" : name == 'tag' ? element.tagName.toLowerCase()
        : name == 'for' ? element.htmlFor : (element.getAttribute(name) || "");
    return Module.kv.ToUtf8(value, length);
});

// Sets an element's value from UTF-16 code units, lone surrogates too,
// which no UTF-8 could carry there.
EM_JS(void, PageSetValue, (const char* id, const char16_t* units, int count), {
    let text = "";
    for (let at = 0; at < count; ++at) {
        text += String.fromCharCode(HEAPU16[(units >> 1) + at]);
    }
    document.getElementById(UTF8ToString(id)).value = text;
});

// The texts of the live regions of the page, one line each.
EM_JS(char*, PageLiveText, (int* length), {
    const regions = Array.from(document.querySelectorAll('[role=log][aria-live=polite]'),
        region => Array.from(region.children, line => line.textContent).join('|'));
    return Module.kv.ToUtf8(regions.join('\n'), length);
});

// An input method composing text in the focused element and committing
// it, as the runner's DevTools session delivers it.
EM_ASYNC_JS(void, PageCompose, (const char* text), {
    await window.kelvoraInput([{compose : UTF8ToString(text)}]);
    await new Promise(resolve => setTimeout(resolve, 0));
});
// A button of the page before the form and one after it, as a page
// around the form would have: where Tab goes once it leaves the form.
EM_JS(void, PageAddButtonsAround, (const char* formId), {
    const form = document.getElementById(UTF8ToString(formId));
    const before = document.createElement('button');
    before.id = 'before';
    form.before(before);
    const after = document.createElement('button');
    after.id = 'after';
    form.after(after);
});

// Makes the next allocation that the page asks for fail, as one too large
// for a heap that cannot grow any more would; the page's references to
// _malloc are to this global in a test program.
EM_JS(void, PageFailNextAllocation, (), {
    const malloc = _malloc;
    _malloc = () => {
        _malloc = malloc;
        return 0;
    };
});

// The message of the error box on the page, closing it; "" for none.
EM_JS(char*, PageTakeErrorBox, (int* length), {
    const box = document.querySelector('dialog.kv-error');
    const message = box ? box.querySelector('p').textContent : "";
    if (box) {
        box.close();
    }
    return Module.kv.ToUtf8(message, length);
});

EM_JS(char*, PageFocusedId, (int* length), {
    return Module.kv.ToUtf8(document.activeElement ? document.activeElement.id : "", length);
});
// clang-format on

// Whether the runner can compose with an input method: over the DevTools
// protocol (Chromium) only.
// clang-format off
EM_JS(bool, PageCanCompose, (), { return window.kelvoraCanCompose === true; });
// clang-format on

std::string Take(char* text, int length)
{
    std::string taken(text, static_cast<std::size_t>(length));
    std::free(text);
    return taken;
}

std::string Attribute(const char* id, const char* attribute)
{
    int length = 0;
    char* value = PageAttribute(id, attribute, &length);
    return Take(value, length);
}

std::string FocusedId()
{
    int length = 0;
    char* id = PageFocusedId(&length);
    return Take(id, length);
}

std::string TakeErrorBox()
{
    int length = 0;
    char* message = PageTakeErrorBox(&length);
    return Take(message, length);
}

std::string LiveText()
{
    int length = 0;
    char* text = PageLiveText(&length);
    return Take(text, length);
}

class Page : public ::testing::Test {
protected:
    void SetUp() override
    {
        drive::InitTestApplication();
        bindings_.Field("edtName", edit_).Field("memLog", log_).Field("memPlain", plain_);
        form_ = std::make_unique<TPageForm>(bindings_);
        ASSERT_TRUE(drive::ShowAndWaitActive(*form_));
    }

    TFormBindings bindings_;
    TEdit* edit_ = nullptr;
    TMemo* log_ = nullptr;
    TMemo* plain_ = nullptr;
    std::unique_ptr<TPageForm> form_;
};

TEST_F(Page, ControlsAreTheNativeElementsNamedAfterThemAndLabelled)
{
    const struct {
        const char* id;
        const char* attribute;
        const char* value;
    } cases[] = {
        { "lblName", "tag", "label" },
        { "lblName", "for", "edtName" },
        { "edtName", "tag", "input" },
        { "edtName", "type", "text" },
        { "memLog", "tag", "textarea" },
        { "memLog", "aria-label", "Napl\xC3\xB3" },
        { "memPlain", "aria-label", "" },
        { "btnGo", "tag", "button" },
        { "btnGo", "type", "button" }, // no form to submit
        { "frmPage", "tag", "div" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Attribute(c.id, c.attribute), c.value) << c.id << " " << c.attribute;
    }
    EXPECT_EQ(form_->Caption(), "Oldal");
}

TEST_F(Page, TextReachesTheLayerWellFormedAndInNfc)
{
    // Expected values: U+FFFD is EF BF BD; U+1F600 is F0 9F 98 80.
    const struct {
        std::u16string value;
        const char* text;
        const char* reason;
    } cases[] = {
        { u"a\xD800"
          u"b",
            "a\xEF\xBF\xBD"
            "b",
            "a lone high surrogate takes no letter with it" },
        { u"\xDC00x", "\xEF\xBF\xBDx", "a lone low surrogate" },
        { u"x\xD83D", "x\xEF\xBF\xBD", "a high surrogate at the end" },
        { u"\xD83D\xDE00", "\xF0\x9F\x98\x80", "a pair is one character" },
        { u"Ko\x0308r", "K\xC3\xB6r", "o and a combining diaeresis are one letter" },
        { u"", "", "empty" },
    };
    for (const auto& c : cases) {
        PageSetValue("edtName", c.value.data(), static_cast<int>(c.value.size()));
        EXPECT_EQ(edit_->Text(), c.text) << c.reason;
        PageSetValue("memPlain", c.value.data(), static_cast<int>(c.value.size()));
        EXPECT_EQ(plain_->Text(), c.text) << "memo: " << c.reason;
    }
}

TEST_F(Page, AnInputMethodsTextIsCutAtItsFirstLineBreakInAnEditBox)
{
    if (!PageCanCompose()) {
        GTEST_SKIP() << "input-method composition is driven over the DevTools protocol only";
    }
    edit_->SetText("xy");
    edit_->SetFocus();
    drive::PressKey(*edit_, TKey::End);
    PageCompose("a\nb");
    EXPECT_EQ(edit_->Text(), "xya");
}

TEST_F(Page, OnlyALiveMemoAnnouncesTheLinesAddedToIt)
{
    log_->Lines().Add("Zorp (3)  Total: 3");
    log_->Lines().Add("1990 (1)  Total: 1");
    plain_->Lines().Add("unheard");
    EXPECT_EQ(LiveText(), "Zorp (3)  Total: 3|1990 (1)  Total: 1");
    log_->Lines().Clear();
    EXPECT_EQ(LiveText(), "");
    EXPECT_EQ(log_->Text(), "");
}

TEST_F(Page, TabAtEitherEndOfTheTabOrderLeavesTheFormAndInsideItKeepsTheOrder)
{
    PageAddButtonsAround("frmPage");
    TControl* button = form_->FindControl("btnGo");
    edit_->SetFocus();
    drive::PressKey(*edit_, TKey::Tab);
    EXPECT_EQ(drive::FocusedControl(*form_), log_);
    button->SetFocus();
    drive::PressKey(*button, TKey::Tab);
    EXPECT_EQ(FocusedId(), "after") << "Tab from the last control";
    edit_->SetFocus();
    drive::PressKey(*edit_, TKey::Tab, ssShift);
    EXPECT_EQ(FocusedId(), "before") << "Shift+Tab from the first";
    EXPECT_EQ(plain_->Text().find('\t'), std::string::npos);
}

TEST_F(Page, ATextThePageCannotAllocateForIsTheErrorBoxNotACrash)
{
    edit_->SetText("Zorp");
    PageFailNextAllocation();
    EXPECT_THROW(static_cast<void>(edit_->Text()), std::bad_alloc) << "read by the layer";
    PageFailNextAllocation();
    PageSetValue("edtName", u"Quell", 5);
    EXPECT_EQ(TakeErrorBox(), "std::bad_alloc.") << "cut as it is set";
    EXPECT_EQ(edit_->Text(), "");
}

TEST_F(Page, ALeadingByteOrderMarkIsKeptInEveryBox)
{
    const std::string text = "\xEF\xBB\xBF"
                             "x";
    edit_->SetText(text);
    EXPECT_EQ(edit_->Text(), text);
    plain_->Lines().Add(text);
    EXPECT_EQ(plain_->Text(), text + "\r\n");
}

TEST_F(Page, AddCountsTheLinesOfATextChangedOutsideTheLayer)
{
    EXPECT_EQ(plain_->Lines().Add("a"), 0);
    EXPECT_EQ(plain_->Lines().Add("b"), 1);
    // Set by a script of the page, and then typed into at the end.
    PageSetValue("memPlain", u"x\ny\nz", 5);
    EXPECT_EQ(plain_->Lines().Add("c"), 3);
    EXPECT_EQ(plain_->Text(), "x\r\ny\r\nz\r\nc");
    plain_->SetFocus();
    drive::PressKey(*plain_, TKey::End, ssCtrl);
    drive::PressKey(*plain_, TKey::Enter);
    EXPECT_EQ(plain_->Lines().Add("d"), 4);
    EXPECT_EQ(plain_->Text(), "x\r\ny\r\nz\r\nc\r\nd\r\n");
    plain_->Lines().Clear();
    EXPECT_EQ(plain_->Lines().Add("e"), 0);
    EXPECT_EQ(plain_->Text(), "e\r\n");
}

TEST_F(Page, AnEditBoxHoldsTheSystemsLimitAndOneLineWhoeverSetsIt)
{
    const std::u16string longLine(40000, u'a');
    const struct {
        std::u16string value;
        std::string text;
        const char* reason;
    } cases[] = {
        { longLine, std::string(32767, 'a'), "the first 32,767 characters" },
        { u"a\u2028" + longLine, "a", "U+2028 ends the line" },
        { u"a\u2029b", "a", "U+2029 too" },
        { u"a\nb", "a", "not the lines joined" },
    };
    for (const auto& c : cases) {
        PageSetValue("edtName", c.value.data(), static_cast<int>(c.value.size()));
        EXPECT_EQ(edit_->Text(), c.text) << c.reason;
    }
    edit_->SetText(std::string(40000, 'b'));
    EXPECT_EQ(edit_->Text(), std::string(32767, 'b')) << "set by the layer";
}

} // namespace
} // namespace kelvora
