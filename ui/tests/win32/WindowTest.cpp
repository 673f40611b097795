// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The main window in the Windows API's own terms: the controls' classes,
// styles, fonts and positions, the edit control's limit, and how activation
// and an error box behave on this platform's window manager.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/TestDriver.h"
#include "components/win32/TestAccess.h"
#include "components/win32/Text.h"
#include "ui/UKelvora.h"

// After the Windows API headers:
#include <oleacc.h>

#include "ui/tests/MainFormTest.h"
#include "ui/tests/ResultLines.h"
#include "ui/tests/win32/LayoutPlaces.h"

namespace kelvora {
namespace {

HWND HandleOf(const TControl& control)
{
    return win32::test::HandleOf(control);
}
HWND HandleOf(const TForm& form)
{
    return win32::test::WindowOf(form);
}

// GetWindowLongW returns a signed LONG. The cast makes it a DWORD, so that masking it and
// comparing it with the unsigned style constants mixes no signs.
DWORD StyleOf(const TControl& control)
{
    return static_cast<DWORD>(GetWindowLongW(HandleOf(control), GWL_STYLE));
}

using Win32Window = MainFormTest;

TEST_F(Win32Window, ControlsSitWhereTheLayoutPutsThemOnA96DpiScreen)
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (pixelsPerInch != 96) {
        GTEST_SKIP() << "the screen has " << pixelsPerInch << " pixels per inch";
    }
    ExpectControlsAtTheirLayoutPlaces(Form());
}

TEST_F(Win32Window, EveryControlUsesTheFormsFontAt11Pixels)
{
    // MS Sans Serif; where the system's code page gives it no Ő ő Ű ű, as
    // 1252 in this prefix does, a TrueType font of the same line that has
    // them, under Wine Tahoma (LocaleTest.cpp has both code pages).
    const HFONT formFont = win32::test::FontOf(Form());
    LOGFONTW settings {};
    GetObjectW(formFont, sizeof(settings), &settings);
    const std::string face = win32::Utf8(settings.lfFaceName);
    EXPECT_TRUE(face == "MS Sans Serif" || face == "Tahoma") << face;
    EXPECT_EQ(settings.lfHeight, -11);
    for (const char* name :
        { "Label1", "Label2", "edtnev", "Memo1", "Button1", "edtszul", "Memo2" }) {
        EXPECT_EQ(reinterpret_cast<HFONT>(
                      SendMessageW(HandleOf(*Form().FindControl(name)), WM_GETFONT, 0, 0)),
            formFont)
            << name;
    }
}

TEST_F(Win32Window, MemosWrapWithoutScrollBarsAndEditBoxesScrollSideways)
{
    for (const TMemo* memo : { Form().Memo1, Form().Memo2 }) {
        const DWORD style = StyleOf(*memo);
        // Comparing with the full mask requires both bits; a test for non-zero would pass with one
        // of them.
        EXPECT_EQ(style & (ES_MULTILINE | ES_WANTRETURN), DWORD { ES_MULTILINE | ES_WANTRETURN })
            << memo->Name();
        // Without ES_AUTOHSCROLL the EDIT control wraps at its width.
        EXPECT_EQ(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_READONLY), 0U)
            << memo->Name();
    }
    for (const TEdit* edit : { Form().edtnev, Form().edtszul }) {
        // ES_MULTILINE is in the mask but not in the expected value, so this checks two things at
        // once: the box scrolls sideways and it has a single line.
        EXPECT_EQ(StyleOf(*edit) & (ES_MULTILINE | ES_AUTOHSCROLL), DWORD { ES_AUTOHSCROLL })
            << edit->Name();
    }
    // The button type is a number in the low bits, not a set of flags, so it must be cut out with
    // BS_TYPEMASK and compared whole.
    EXPECT_EQ(StyleOf(*Form().Button1) & BS_TYPEMASK, DWORD { BS_DEFPUSHBUTTON });
    // Without SS_NOPREFIX a static control would take an ampersand in its caption as the mark of a
    // shortcut letter and not draw it.
    EXPECT_NE(StyleOf(*Form().Label1) & SS_NOPREFIX, 0U);
}

TEST_F(Win32Window, EachEditBoxFollowsItsLabelSoThatScreenReadersNameItAfterIt)
{
    // GW_HWNDPREV gives the sibling just before the box in the Z order, which is also the order of
    // creation unless something changes it. A control placed between a label and its box would
    // fail here, and the box would lose its spoken name.
    EXPECT_EQ(GetWindow(HandleOf(*Form().edtnev), GW_HWNDPREV), HandleOf(*Form().Label1));
    EXPECT_EQ(GetWindow(HandleOf(*Form().edtszul), GW_HWNDPREV), HandleOf(*Form().Label2));
}

// What a screen reader announces for a control: the name and role of its
// MSAA client object, from the system's proxy for the standard control.
struct TAccessible {
    std::string name;
    long role = 0;
};

// On failure the result keeps an empty name and role 0, so the caller's comparisons fail with the
// control's name rather than the test crashing. COM must be initialised on the thread before the
// call.
TAccessible AccessibleOf(HWND window)
{
    TAccessible result;
    IAccessible* object = nullptr;
    // __uuidof, not IID_IAccessible: oleacc's import library has a symbol
    // of that name too, the import thunk, which the linker may take.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
            __uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
        return result;
    }
    // An MSAA object can also answer for its child elements. CHILDID_SELF in a VT_I4 variant asks
    // for the control itself.
    VARIANT self {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    // An object without a name may answer S_FALSE with a null string. SUCCEEDED accepts S_FALSE,
    // hence the separate check for null.
    if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr) {
        result.name = win32::Utf8(std::wstring_view(name, SysStringLen(name)));
        // The string returned by get_accName belongs to the caller, who has to free it.
        SysFreeString(name);
    }
    VARIANT role {};
    // MSAA allows a role to be a string as well as a number. Just the number is read; VariantClear
    // below frees whatever the variant holds.
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
        result.role = role.lVal;
    }
    VariantClear(&role);
    object->Release();
    return result;
}

TEST_F(Win32Window, ScreenReadersAnnounceEveryFocusableControlByItsOwnName)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Wine 8's proxy gives a button the generic client role, not its own.
    const bool underWine
        = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    // The names are those the layout gives: the edit boxes' labels'
    // captions, the memos' AccessibleName, the button's caption.
    const struct {
        const TControl* control;
        const char* name;
        long role;
        long roleUnderWine;
    } cases[] = {
        { Form().edtnev, "Név", ROLE_SYSTEM_TEXT, ROLE_SYSTEM_TEXT },
        { Form().edtszul, "Születési dátum (1990 7 23)", ROLE_SYSTEM_TEXT, ROLE_SYSTEM_TEXT },
        { Form().Memo1, "Eredmények", ROLE_SYSTEM_TEXT, ROLE_SYSTEM_TEXT },
        { Form().Button1, "Kelvora", ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT },
        { Form().Memo2, "Számok jelentése", ROLE_SYSTEM_TEXT, ROLE_SYSTEM_TEXT },
    };
    for (const auto& c : cases) {
        const TAccessible accessible = AccessibleOf(HandleOf(*c.control));
        EXPECT_EQ(accessible.name, c.name) << c.control->Name();
        EXPECT_EQ(accessible.role, underWine ? c.roleUnderWine : c.role) << c.control->Name();
    }
    // S_FALSE, which means that COM was already initialised on this thread, counts as success and
    // needs its own CoUninitialize. A failure, such as a thread already in another apartment
    // model, must not be balanced. AccessibleOf has released its objects by now.
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

TEST_F(Win32Window, EditBoxesHoldTheSystemsDefaultLimitWhileMemosHoldAnyLength)
{
    // 40,000 characters and a line break after them: every way into an
    // edit box keeps the first line, and of it the first 32,767 characters.
    std::wstring longText;
    while (longText.size() < 40000) {
        longText += L"Zorp Quell ";
    }
    const std::wstring pasted = longText + L"\r\n1990 7 23";
    const std::string kept = win32::Utf8(longText.substr(0, 32767));
    const struct {
        const char* path;
        void (*enter)(TEdit& edit, const std::wstring& text);
    } ways[] = {
        {
            "WM_SETTEXT",
            [](TEdit& edit, const std::wstring& text) {
                SendMessageW(HandleOf(edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            },
        },
        { "EM_REPLACESEL",
            [](TEdit& edit, const std::wstring& text) {
                SendMessageW(
                    HandleOf(edit), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
            } },
        { "paste",
            [](TEdit& edit, const std::wstring& text) { drive::Paste(edit, win32::Utf8(text)); } },
        { "Text", [](TEdit& edit, const std::wstring& text) { edit.SetText(win32::Utf8(text)); } },
    };
    for (TEdit* edit : { Form().edtnev, Form().edtszul }) {
        HWND box = HandleOf(*edit);
        EXPECT_EQ(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 32767) << edit->Name();
        for (const auto& way : ways) {
            edit->SetText("");
            edit->SetFocus();
            way.enter(*edit, pasted);
            drive::ProcessEvents();
            EXPECT_EQ(drive::TextOf(*edit), kept) << way.path << " into " << edit->Name();
        }
        // Typing at the limit adds nothing.
        PostMessageW(box, WM_CHAR, L'x', 1);
        drive::ProcessEvents();
        EXPECT_EQ(drive::TextOf(*edit), kept) << edit->Name() << ", typed";
        // Into the middle of a text: what fits of the paste, the rest of the
        // box kept.
        edit->SetText("Ab");
        SendMessageW(box, EM_SETSEL, 1, 1);
        drive::Paste(*edit, win32::Utf8(pasted));
        EXPECT_EQ(drive::TextOf(*edit), std::string("A").append(kept, 0, 32765).append("b"))
            << edit->Name();
        // A character beyond UTF-16's first plane is two code units, and a
        // cut keeps both or neither.
        const std::wstring pair = std::wstring(32766, L'1') + L"\U0001F600";
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pair.c_str()));
        EXPECT_EQ(drive::TextOf(*edit), std::string(32766, '1')) << edit->Name();
    }
    for (TMemo* memo : { Form().Memo1, Form().Memo2 }) {
        HWND box = HandleOf(*memo);
        EXPECT_GT(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 0x7FFF0000) << memo->Name();
        memo->Lines().Clear();
        SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(longText.c_str()));
        EXPECT_EQ(drive::TextOf(*memo).size(), longText.size()) << memo->Name();
        memo->Lines().Clear();
        memo->Lines().Add(win32::Utf8(longText));
        EXPECT_EQ(drive::TextOf(*memo).size(), longText.size() + 2) << memo->Name();
    }
}

TEST_F(Win32Window, CopyingAResultLineKeepsItsNoBreakSpace)
{
    TfrmMain& form = Form();
    form.edtnev->SetText("Zorp\xC2\xA0Quell");
    drive::Click(*form.Button1);
    // The selection counts UTF-16 code units, in which the no-break space is one; in UTF-8 it is
    // two bytes. Taking the length from the UTF-16 text selects the first line exactly, without
    // its CR and LF.
    const std::wstring line = win32::Utf16(BuildResultLine("Zorp\xC2\xA0Quell"));
    HWND memo = HandleOf(*form.Memo1);
    SendMessageW(memo, EM_SETSEL, 0, static_cast<LPARAM>(line.size()));
    SendMessageW(memo, WM_COPY, 0, 0);
    std::wstring copied;
    ASSERT_NE(OpenClipboard(memo), FALSE);
    // CF_UNICODETEXT is asked for so that the text does not pass through an ANSI code page. The
    // clipboard owns the handle: it is not freed here, and the text is copied out before the
    // unlock. Without data, copied stays empty and the comparison fails.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        copied = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    EXPECT_EQ(win32::Utf8(copied), win32::Utf8(line));
}

TEST_F(Win32Window, APasteIntoAReadOnlyBoxChangesNothing)
{
    TEdit& name = *Form().edtnev;
    name.SetText("Zorp");
    // EM_REPLACESEL writes even into a read-only edit control, so any paste done by means of it
    // has to look at the style first. The text pasted below has a line break, which is the case
    // where an edit box takes just a part.
    SendMessageW(HandleOf(name), EM_SETREADONLY, TRUE, 0);
    name.SetFocus();
    drive::Paste(name, "Quell\n1990");
    EXPECT_EQ(name.Text(), "Zorp");
}

// Makes text the clipboard's only content.
void SetClipboardText(HWND owner, const std::wstring& text)
{
    ASSERT_NE(OpenClipboard(owner), FALSE);
    // Emptying also makes owner the clipboard's owner, which SetClipboardData relies on. It has to
    // come after OpenClipboard.
    EmptyClipboard();
    // The format requires a terminating null, which size() leaves out. The 12 characters of
    // "Zorp\rQuell\nX" need 13 * 2 = 26 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the system owns the memory and it must not be freed here.
    // After a failure it still belongs to this function.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
    }
    CloseClipboard();
}

// A key press posted to box with Shift held in the thread's keyboard state.
void PostWithShift(HWND box, WPARAM virtualKey, UINT scanCode, bool extended)
{
    std::array<BYTE, 256> saved {};
    GetKeyboardState(saved.data());
    std::array<BYTE, 256> state = saved;
    // The high bit, 0x80, marks a key as held. Both entries are set because code may ask for
    // either Shift or the left Shift.
    state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    SetKeyboardState(state.data());
    // The layout of a key message's lParam: repeat count 1 in the low word, the scan code from bit
    // 16, the extended flag in bit 24. For Insert with scan code 0x52 this gives 0x01520001.
    const auto down = static_cast<LPARAM>(1U | (scanCode << 16U) | (extended ? 1U << 24U : 0U));
    PostMessageW(box, WM_KEYDOWN, virtualKey, down);
    // The message is posted, so it is handled here, in the message loop. That must happen before
    // the saved keyboard state is put back, or the key would arrive without Shift.
    drive::ProcessEvents();
    // Bits 30 and 31 say that the key was down before and is now being released: 0x01520001
    // becomes 0xC1520001.
    PostMessageW(
        box, WM_KEYUP, virtualKey, static_cast<LPARAM>(static_cast<unsigned>(down) | (3U << 30U)));
    drive::ProcessEvents();
    SetKeyboardState(saved.data());
}

TEST_F(Win32Window, EveryWayIntoAnEditBoxTakesTheTextUpToItsFirstLineBreak)
{
    const struct {
        const wchar_t* text;
        const char* line; // what the one-line rule keeps of it
    } inputs[] = {
        // CR first: Wine's own single-line paste cuts only at LF.
        { L"Zorp\rQuell\nX", "Zorp" },
        { L"Zorp\u2028Quell", "Zorp" },
        { L"Zorp\u2029Quell\r\n", "Zorp" },
        // A byte order mark at the start is a character like any other.
        { L"\uFEFFZorp\nQuell", "\xEF\xBB\xBFZorp" },
    };
    const struct {
        const char* path;
        void (*enter)(HWND box, const std::wstring& text);
        bool replacesAll; // else the text goes in at the caret
        bool undoable; // EM_UNDO gives "Ab" back
    } cases[] = {
        { "WM_SETTEXT",
            [](HWND box, const std::wstring& text) {
                SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            },
            true, false },
        { "EM_REPLACESEL",
            [](HWND box, const std::wstring& text) {
                SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
            },
            false, true },
        { "WM_PASTE",
            [](HWND box, const std::wstring& text) {
                SetClipboardText(box, text);
                SendMessageW(box, WM_PASTE, 0, 0);
            },
            false, true },
        { "Shift+Insert",
            [](HWND box, const std::wstring& text) {
                SetClipboardText(box, text);
                PostWithShift(box, VK_INSERT, 0x52, true);
            },
            false, true },
    };
    for (const auto& input : inputs) {
        for (const auto& c : cases) {
            const std::string expected
                = c.replacesAll ? input.line : std::string("A").append(input.line).append("b");
            for (TEdit* edit : { Form().edtnev, Form().edtszul }) {
                const std::string where = std::string(c.path) + " of " + win32::Utf8(input.text)
                    + " into " + edit->Name();
                HWND box = HandleOf(*edit);
                edit->SetFocus();
                SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ab"));
                SendMessageW(box, EM_SETSEL, 1, 1);
                SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
                c.enter(box, input.text);
                drive::ProcessEvents();
                EXPECT_EQ(edit->Text(), expected) << where;
                if (c.undoable) {
                    SendMessageW(box, EM_UNDO, 0, 0);
                    EXPECT_EQ(edit->Text(), "Ab") << where << ", undone";
                }
            }
        }
    }
    // Keystrokes of CR and LF type nothing.
    for (TEdit* edit : { Form().edtnev, Form().edtszul }) {
        HWND box = HandleOf(*edit);
        edit->SetFocus();
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ab"));
        SendMessageW(box, EM_SETSEL, 1, 1);
        for (const wchar_t character : { L'\r', L'\n' }) {
            PostMessageW(box, WM_CHAR, character, 1);
            drive::ProcessEvents();
        }
        EXPECT_EQ(edit->Text(), "Ab") << "WM_CHAR of CR and LF into " << edit->Name();
    }
    // And so a click still appends exactly two lines, a byte order mark
    // at the start of the text kept in the box and in its line.
    Form().edtnev->SetText("\xEF\xBB\xBFZorp\xE2\x80\xA8Quell");
    Form().edtszul->SetText("1990 7 23\n1");
    drive::Click(*Form().Button1);
    EXPECT_EQ(Form().edtnev->Text(), "\xEF\xBB\xBFZorp");
    EXPECT_EQ(Form().Memo1->Lines().Text(), ResultLines({ "\xEF\xBB\xBFZorp", "1990 7 23" }));
    EXPECT_EQ(win32::WindowText(HandleOf(*Form().Memo1)).substr(0, 5), L"\uFEFFZorp");
}

TEST_F(Win32Window, LinesAddFollowsATextSetFromOutsideOfTheSameLength)
{
    // After Add("Zorp") the memo holds "Zorp\r\n", 6 code units ending with
    // a line break. WM_SETTEXT clears the modify flag; a text of the same
    // length set then must still be read afresh.
    const struct {
        const wchar_t* set;
        int index; // of the added line
        const char* expected;
    } cases[] = {
        { L"Quell!", 1, "Quell!\r\nX" }, // no line break at the end
        { L"Ab\r\nCd", 2, "Ab\r\nCd\r\nX" },
        { L"\r\n\r\n\r\n", 3, "\r\n\r\n\r\nX\r\n" }, // more lines, same end
    };
    for (const auto& c : cases) {
        for (const bool modifyFlagCleared : { false, true }) {
            const std::string where
                = win32::Utf8(c.set) + (modifyFlagCleared ? ", EM_SETMODIFY FALSE" : "");
            TMemo& memo = *Form().Memo1;
            memo.Lines().Clear();
            memo.Lines().Add("Zorp");
            HWND handle = HandleOf(memo);
            // The message goes straight to the window and not through Lines(), as a change from
            // outside would.
            SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.set));
            if (modifyFlagCleared) {
                SendMessageW(handle, EM_SETMODIFY, FALSE, 0);
            }
            EXPECT_EQ(memo.Lines().Add("X"), c.index) << where;
            EXPECT_EQ(memo.Lines().Text(), c.expected) << where;
        }
    }
    // A change of the same length made as the user makes it, then cleared
    // from the modify flag by someone else.
    TMemo& memo = *Form().Memo1;
    memo.Lines().Clear();
    memo.Lines().Add("Zorp");
    HWND handle = HandleOf(memo);
    // Positions 4 to 6 are the CR and LF after "Zorp". Replacing them with "!!" gives "Zorp!!",
    // again 6 code units but no longer ending in a line break.
    SendMessageW(handle, EM_SETSEL, 4, 6);
    SendMessageW(handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!!"));
    // EM_REPLACESEL sets the modify flag. With the flag cleared again, neither it nor the length
    // tells of the change, yet X must still start a line of its own, at index 1.
    SendMessageW(handle, EM_SETMODIFY, FALSE, 0);
    EXPECT_EQ(memo.Lines().Add("X"), 1);
    EXPECT_EQ(memo.Lines().Text(), "Zorp!!\r\nX");
}

// Line index of a multi-line EDIT control as the control lays it out.
std::wstring ShownLine(HWND memo, int index)
{
    std::wstring line(1024, L'\0');
    line[0] = static_cast<wchar_t>(line.size());
    const LRESULT length = SendMessageW(
        memo, EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));
    return line;
}

TEST_F(Win32Window, ACalculationAfterAnOutsideLoneCrOrLfStartsOnALineOfItsOwn)
{
    // The EDIT control ends a line at CR LF, and at CR CR LF once; at a
    // lone CR never, at a lone LF under Wine (not by default on Windows).
    // Whatever another program set, the next result line starts a line of
    // its own, and the memo's text shows the line breaks that it draws.
    const std::string zorp = BuildResultLine("Zorp Quell");
    const std::string date = BuildResultLine("1990 7 23");
    const struct {
        const wchar_t* set;
        bool endsLine; // as the control draws it
    } cases[] = {
        { L"x\r", false },
        { L"x\n", true },
        { L"x\r\r\n", true },
    };
    TfrmMain& form = Form();
    form.edtnev->SetText("Zorp Quell");
    form.edtszul->SetText("1990 7 23");
    HWND memo = HandleOf(*form.Memo1);
    for (const auto& c : cases) {
        const std::string where = win32::Utf8(c.set);
        SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.set));
        EXPECT_EQ(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), c.endsLine ? 2 : 1) << where;
        drive::Click(*form.Button1);
        EXPECT_EQ(ShownLine(memo, 1), win32::Utf16(zorp)) << where;
        EXPECT_EQ(ShownLine(memo, 2), win32::Utf16(date)) << where;
        // After a text that ends no line, each line goes after a line break
        // of its own.
        const std::string results = "x\r\n" + zorp + "\r\n" + date;
        EXPECT_EQ(form.Memo1->Lines().Text(), c.endsLine ? results + "\r\n" : results) << where;
        EXPECT_EQ(form.Memo1->Lines().Count(), 3) << where;
        EXPECT_EQ(form.Memo1->Lines().Add("Quell"), 3) << where;
    }
}

// The stand-in for uiautomationcore.dll (FakeAutomation.cpp), beside the
// test program, in the place of the system's while alive.
class TFakeAutomation {
public:
    // If the library cannot be loaded, module_ is null, so a test must check Loaded() before it
    // calls the functions that look up exports.
    TFakeAutomation()
        : module_(LoadLibraryW(win32::Utf16(KELVORA_FAKE_AUTOMATION).c_str()))
    {
        win32::UseAnnouncementModule(module_);
    }
    // A copy would free the same module a second time.
    TFakeAutomation(const TFakeAutomation&) = delete;
    TFakeAutomation& operator=(const TFakeAutomation&) = delete;
    ~TFakeAutomation()
    {
        // The module is withdrawn before it is freed, so that no announcement can call into a
        // library that is no longer loaded.
        win32::UseAnnouncementModule(nullptr);
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }

    [[nodiscard]] bool Loaded() const { return module_ != nullptr; }

    struct TNotification {
        HWND control = nullptr;
        // The expected kind is 0, so a default of 0 would hide a field that was never filled in.
        int kind = -1;
        int processing = -1;
        std::string text;
        std::string activity;
    };

    // Copies out what the library has recorded, in its order. Each string is read into a buffer of
    // 256 characters whose size is passed along, and c_str() then drops the unused nulls behind
    // the text.
    [[nodiscard]] std::vector<TNotification> Notifications() const
    {
        std::vector<TNotification> result;
        const int count = Function<int (*)()>("FakeNotificationCount")();
        const auto at = Function<void (*)(int, HWND*, int*, int*, wchar_t*, wchar_t*, int)>(
            "FakeNotificationAt");
        for (int i = 0; i < count; ++i) {
            TNotification noted;
            std::wstring text(256, L'\0');
            std::wstring activity(256, L'\0');
            at(i, &noted.control, &noted.kind, &noted.processing, text.data(), activity.data(),
                256);
            noted.text = win32::Utf8(text.c_str());
            noted.activity = win32::Utf8(activity.c_str());
            result.push_back(noted);
        }
        return result;
    }

    [[nodiscard]] long ProviderReferences() const
    {
        return Function<long (*)()>("FakeProviderReferences")();
    }

    void Clear() const { Function<void (*)()>("FakeNotificationsClear")(); }

private:
    // TFunction has to be the exact type of the export, since the casts accept any. The step
    // through void (*)() is the generic function pointer type that GCC lets be cast without a
    // warning.
    template <class TFunction> TFunction Function(const char* name) const
    {
        return reinterpret_cast<TFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

    HMODULE module_;
};

TEST_F(Win32Window, ACalculationAnnouncesItsTwoNewLinesToScreenReaders)
{
    const TFakeAutomation automation;
    ASSERT_TRUE(automation.Loaded());
    TfrmMain& form = Form();
    // The first letter is U+0150 in UTF-8, which lies outside Latin-1, so a loss in the conversion
    // to UTF-16 and back would show.
    form.edtnev->SetText("\xC5\x90rs Zorp");
    form.edtszul->SetText("1990 7 23");
    // Enter in an edit box stands for a click on the default button, so this also covers the way
    // from the keyboard.
    drive::PressKey(*form.edtnev, drive::TKey::Enter);

    const auto notes = automation.Notifications();
    ASSERT_EQ(notes.size(), 2U);
    const std::string lines[]
        = { BuildResultLine("\xC5\x90rs Zorp"), BuildResultLine("1990 7 23") };
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(notes[i].control, HandleOf(*form.Memo1)) << i;
        EXPECT_EQ(notes[i].text, lines[i]) << i;
        EXPECT_EQ(notes[i].kind, 0) << i << ": NotificationKind_ItemAdded";
        EXPECT_EQ(notes[i].processing, 2) << i << ": NotificationProcessing_All";
        // The two need only share one activity; its value is not fixed here.
        EXPECT_EQ(notes[i].activity, notes[0].activity) << i;
    }
    EXPECT_EQ(form.Memo1->Lines().Text(), lines[0] + "\r\n" + lines[1] + "\r\n");
    EXPECT_EQ(automation.ProviderReferences(), 0) << "a provider not released";

    // The meanings that a form's activation fills in are not news.
    automation.Clear();
    TfrmMain other;
    ASSERT_TRUE(drive::ShowAndWaitActive(other));
    // Shows that activation really did write lines into Memo2. Without this, the absence of
    // notifications would prove nothing.
    EXPECT_GT(other.Memo2->Lines().Count(), 0);
    EXPECT_TRUE(automation.Notifications().empty());
}

TEST_F(Win32Window, WithoutTheNotificationEventACalculationAnnouncesNothingAndStillWorks)
{
    // kernel32 stands for a uiautomationcore.dll without the event, as in
    // Windows before 10 1709 and in Wine 8.
    win32::UseAnnouncementModule(GetModuleHandleW(L"kernel32.dll"));
    TfrmMain& form = Form();
    form.edtnev->SetText("Zorp");
    form.edtszul->SetText("1990 7 23");
    drive::Click(*form.Button1);
    // Set back before the check, because the module setting outlives this test and would reach the
    // next ones.
    win32::UseAnnouncementModule(nullptr);
    EXPECT_EQ(form.Memo1->Lines().Text(), ResultLines({ "Zorp", "1990 7 23" }));
}

TEST_F(Win32Window, ResizingOrMaximisingMovesNoControl)
{
    struct TPlace {
        int left, top, width, height;
        // The defaulted comparison compares all four numbers and lets whole vectors be compared
        // with ==.
        bool operator==(const TPlace&) const = default;
    };
    const auto places = [this] {
        std::vector<TPlace> result;
        for (const char* name :
            { "Label1", "Label2", "edtnev", "Memo1", "Button1", "edtszul", "Memo2" }) {
            const TControl& control = *Form().FindControl(name);
            result.push_back({ control.Left(), control.Top(), control.Width(), control.Height() });
        }
        return result;
    };
    const std::vector<TPlace> before = places();
    HWND window = HandleOf(Form());
    // The flags make the call ignore the position and the Z order. At a width of 300 the window is
    // far narrower than the layout, where Memo2 runs from 288 to 553, so any control that followed
    // the window's size would have to move or shrink.
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    drive::ProcessEvents();
    EXPECT_TRUE(places() == before) << "resized";
    ShowWindow(window, SW_MAXIMIZE);
    drive::ProcessEvents();
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(places() == before) << "maximised";
}

TEST_F(Win32Window, MinimisingRestoringAndSwitchingAwayRaiseNoFurtherActivate)
{
    TfrmMain& form = Form();
    int activations = 0;
    // Set on a form that is already in use, so the count begins at 0 and just the activations
    // caused below would raise it.
    form.OnActivate = [&activations](TObject*) { ++activations; };
    form.edtszul->SetFocus();
    drive::ProcessEvents();

    HWND window = HandleOf(form);
    ShowWindow(window, SW_MINIMIZE);
    drive::ProcessEvents();
    ShowWindow(window, SW_RESTORE);
    // The foreground is asked for explicitly, so that the check does not depend on whether
    // restoring the window also activates it.
    SetForegroundWindow(window);
    drive::ProcessEvents();

    // Another application's window takes the activation, then gives it back.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
        200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    drive::ProcessEvents();
    // GetActiveWindow looks at this thread alone. The other window belongs to the same thread, so
    // this shows that the form really lost the activation before getting it back.
    EXPECT_NE(GetActiveWindow(), window);
    SetForegroundWindow(window);
    drive::ProcessEvents();
    // Destroyed after the activation has gone back; destroying the active window would make the
    // system choose the next one itself.
    DestroyWindow(other);
    drive::ProcessEvents();

    EXPECT_EQ(activations, 0);
    EXPECT_EQ(GetActiveWindow(), window);
    // The focus comes back to the box that had it.
    EXPECT_EQ(drive::FocusedControl(form), form.edtszul);
}

TEST(Win32StartState, AWindowShownMaximisedOrMinimisedIsRestoredCentredAtItsStoredSize)
{
    // In the program's own process: Wine tells another process only a
    // window's current rectangle, not where it goes back to when restored.
    drive::InitTestApplication();
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 570) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 352) / 2;
    for (const int showCommand : { SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE }) {
        TfrmMain form;
        HWND window = HandleOf(form);
        win32::test::Show(form, showCommand);
        drive::ProcessEvents();
        EXPECT_EQ(IsZoomed(window) != FALSE, showCommand == SW_SHOWMAXIMIZED) << showCommand;
        EXPECT_EQ(IsIconic(window) != FALSE, showCommand == SW_SHOWMINNOACTIVE) << showCommand;
        ShowWindow(window, SW_RESTORE);
        drive::ProcessEvents();
        RECT frame {};
        GetWindowRect(window, &frame);
        EXPECT_EQ(frame.left, left) << showCommand;
        EXPECT_EQ(frame.top, top) << showCommand;
        EXPECT_EQ(frame.right - frame.left, 570) << showCommand;
        EXPECT_EQ(frame.bottom - frame.top, 352) << showCommand;
    }
}

// Watches for this thread's message box and, while it is open, notes what
// the box's owner was like; then closes the box.
struct TBoxWatch {
    HWND form = nullptr;
    bool seen = false;
    bool ownedByForm = false;
    // Starts as true, the value the test rejects, so a watch that was never filled in cannot pass.
    bool formEnabled = true;
};
// A timer callback has no parameter for the caller's data, so the watch reaches WatchBox through
// this pointer. It is null outside the test that sets it.
TBoxWatch* boxWatch = nullptr;

// Runs from the message box's own message loop while the click that opened the box is still
// waiting. The timer goes on ticking; ticks before the box appears or after it was noted return
// without effect.
void CALLBACK WatchBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (boxWatch == nullptr || boxWatch->seen) {
        return;
    }
    HWND box = GetActiveWindow();
    // "#32770" is the system's window class for dialogs, message boxes included. Until the box is
    // active, the active window is of another class or there is none.
    if (box == nullptr || win32::ClassName(box) != L"#32770") {
        return;
    }
    boxWatch->seen = true;
    boxWatch->ownedByForm = GetWindow(box, GW_OWNER) == boxWatch->form;
    boxWatch->formEnabled = IsWindowEnabled(boxWatch->form) != FALSE;
    // Posted rather than sent, so the callback returns before the box handles its OK button and
    // closes. The owner's state has been noted by then, while the box was still open.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Win32Window, AnErrorBoxBlocksTheWindowAndGivesTheActivationBackWhenClosed)
{
    TfrmMain& form = Form();
    form.Button1->OnClick = [](TObject*) { throw std::runtime_error("boom"); };
    TBoxWatch watch;
    watch.form = HandleOf(form);
    boxWatch = &watch;
    // Has to start before the click, which does not return until the box is closed. A timer
    // without a window ignores the id passed in and returns the one that KillTimer needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, WatchBox);
    drive::Click(*form.Button1);
    KillTimer(nullptr, timer);
    // The watch is a local variable, so the pointer is cleared before it goes out of scope.
    boxWatch = nullptr;
    drive::ProcessEvents();

    // If no box was seen, the fields hold their defaults and the checks after this would say
    // nothing.
    ASSERT_TRUE(watch.seen);
    EXPECT_TRUE(watch.ownedByForm);
    EXPECT_FALSE(watch.formEnabled) << "the window took input while the box was open";
    EXPECT_TRUE(IsWindowEnabled(watch.form));
    EXPECT_EQ(GetActiveWindow(), watch.form);
    EXPECT_EQ(drive::FocusedControl(form), form.Button1);
}

} // namespace
} // namespace kelvora
