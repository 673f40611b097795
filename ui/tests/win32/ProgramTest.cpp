// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Kelvora.exe started as a user's shell starts it, with CreateProcessW: the
// start state it is asked for, where its window appears and how it ends.
// The resources that the file carries are tested with the packages
// (packaging/windows/tests/ProgramFileTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "components/TestDriver.h"
#include "components/win32/TestAccess.h"
#include "components/win32/Text.h"
#include "packaging/windows/tests/ProgramPath.h"
#include "ui/UKelvora.h"
#include "ui/tests/ResultLines.h"

namespace kelvora {
namespace {

using win32::Utf16;
using win32::Utf8;

template <class Predicate> bool WaitFor(Predicate done, int milliseconds = 10000)
{
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// One run of the program, ended by the test or, failing that, by the
// destructor.
class TProgram {
public:
    // showCommand < 0: the starter asks for no particular start state.
    explicit TProgram(int showCommand = -1)
    {
        STARTUPINFOW startup {};
        startup.cb = sizeof(startup);
        if (showCommand >= 0) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = static_cast<WORD>(showCommand);
        }
        std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process_)
            != FALSE;
        if (started_) {
            WaitForInputIdle(process_.hProcess, 10000);
        }
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;
    ~TProgram()
    {
        if (!started_) {
            return;
        }
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 10000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    [[nodiscard]] bool Started() const { return started_; }

    // The program's main window, once it exists and is shown or minimised.
    HWND Window()
    {
        WaitFor([this] {
            window_ = nullptr;
            EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto& self = *reinterpret_cast<TProgram*>(data);
                    DWORD processId = 0;
                    GetWindowThreadProcessId(window, &processId);
                    if (processId == self.process_.dwProcessId
                        && win32::ClassName(window) == L"TfrmMain"
                        && IsWindowVisible(window) != FALSE) {
                        self.window_ = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(this));
            return window_ != nullptr;
        });
        return window_;
    }

    // The control at a point of the layout (client coordinates).
    HWND ControlAt(int x, int y)
    {
        return ChildWindowFromPointEx(Window(), POINT { x, y }, CWP_SKIPINVISIBLE);
    }

    [[nodiscard]] HWND Focus() const
    {
        GUITHREADINFO info {};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(process_.dwThreadId, &info);
        return info.hwndFocus;
    }

    // The exit code once the process has ended; STILL_ACTIVE if it has not
    // within ten seconds.
    DWORD ExitCode()
    {
        WaitForSingleObject(process_.hProcess, 10000);
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_ {};
    bool started_ = false;
    HWND window_ = nullptr;
};

// The text of a window of the other process: GetWindowText does not ask a
// control of another process for its text, WM_GETTEXT does.
int TextLengthOf(HWND window)
{
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

std::string TextOfWindow(HWND window)
{
    std::wstring text(static_cast<std::size_t>(TextLengthOf(window)) + 1, L'\0');
    const auto length = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return Utf8(text);
}

// Points inside the controls of the stored layout.
constexpr POINT edtnevPoint { 20, 30 };
constexpr POINT edtszulPoint { 20, 70 };
constexpr POINT memo2Point { 300, 20 };

TEST(Program, StartsCentredWithItsOuterSizeTheFocusInTheNameBoxAndTheMeaningsFilled)
{
    TProgram program;
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    RECT frame {};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, 570);
    EXPECT_EQ(frame.bottom - frame.top, 352);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 570) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 352) / 2);
    EXPECT_EQ(TextOfWindow(window), "Kelvora");

    HWND name = program.ControlAt(edtnevPoint.x, edtnevPoint.y);
    EXPECT_TRUE(WaitFor([&] { return program.Focus() == name; }));
    HWND meanings = program.ControlAt(memo2Point.x, memo2Point.y);
    EXPECT_TRUE(WaitFor([&] { return TextLengthOf(meanings) > 0; }));
    EXPECT_EQ(TextOfWindow(meanings).substr(0, 6), "1 ego,");

    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.ExitCode(), 0U);
}

TEST(Program, HonoursTheStartStateThatItsStarterAsksFor)
{
    const struct {
        int showCommand;
        bool maximised;
        bool minimised;
        bool active; // and so has had the focus, and filled the meanings box
        const char* name;
    } cases[] = {
        { SW_SHOWMAXIMIZED, true, false, true, "maximised" },
        { SW_SHOWMINNOACTIVE, false, true, false, "minimised without activation" },
        { SW_SHOWNORMAL, false, false, true, "normal" },
        // Requests that the program does not honour show the window normally.
        { SW_SHOWNOACTIVATE, false, false, true, "not activated" },
    };
    for (const auto& c : cases) {
        TProgram program(c.showCommand);
        ASSERT_TRUE(program.Started()) << c.name;
        HWND window = program.Window();
        ASSERT_NE(window, nullptr) << c.name;
        HWND meanings = program.ControlAt(memo2Point.x, memo2Point.y);
        if (c.active) {
            EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; })) << c.name;
            EXPECT_TRUE(WaitFor([&] { return TextLengthOf(meanings) > 0; })) << c.name;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_NE(GetForegroundWindow(), window) << c.name;
            EXPECT_EQ(TextLengthOf(meanings), 0) << c.name;
        }
        EXPECT_EQ(IsZoomed(window) != FALSE, c.maximised) << c.name;
        EXPECT_EQ(IsIconic(window) != FALSE, c.minimised) << c.name;
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.ExitCode(), 0U) << c.name;
    }
}

// A real click on the window's close button: found by asking the window
// where it is, pressed through the system's input queue.
void ClickCloseButton(TProgram& program)
{
    HWND window = program.Window();
    RECT frame {};
    GetWindowRect(window, &frame);
    POINT button {};
    for (LONG x = frame.right - 1; x > frame.right - 80 && button.x == 0; --x) {
        for (LONG y = frame.top; y < frame.top + 40 && button.x == 0; ++y) {
            const auto at = static_cast<LPARAM>(
                static_cast<DWORD>(x & 0xFFFF) | (static_cast<DWORD>(y & 0xFFFF) << 16U));
            if (SendMessageW(window, WM_NCHITTEST, 0, at) == HTCLOSE) {
                button = { x - 4, y + 4 };
            }
        }
    }
    ASSERT_NE(button.x, 0) << "no close button";
    SetCursorPos(button.x, button.y);
    INPUT click[2] {};
    click[0].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].type = INPUT_MOUSE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
}

TEST(Program, EveryWayOfClosingEndsAtOnceWithExitCode0)
{
    const struct {
        const char* name;
        void (*close)(TProgram& program);
    } cases[] = {
        { "close button", ClickCloseButton },
        { "system menu or task-bar menu",
            [](TProgram& program) { PostMessageW(program.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); } },
        { "Alt+F4",
            [](TProgram& program) {
                // As the keyboard delivers it to the focused box: a system
                // key with the Alt context bit.
                const LPARAM down = 1 | (0x3E << 16) | (1 << 29);
                PostMessageW(program.Focus(), WM_SYSKEYDOWN, VK_F4, down);
            } },
        { "WM_CLOSE", [](TProgram& program) { PostMessageW(program.Window(), WM_CLOSE, 0, 0); } },
    };
    for (const auto& c : cases) {
        TProgram program;
        ASSERT_TRUE(program.Started()) << c.name;
        ASSERT_NE(program.Window(), nullptr) << c.name;
        ASSERT_TRUE(WaitFor([&] { return program.Focus() != nullptr; })) << c.name;
        // Whatever the boxes hold, nothing is asked.
        SendMessageW(program.ControlAt(edtnevPoint.x, edtnevPoint.y), WM_SETTEXT, 0,
            reinterpret_cast<LPARAM>(L"Zorp Quell"));
        SendMessageW(program.ControlAt(edtszulPoint.x, edtszulPoint.y), WM_SETTEXT, 0,
            reinterpret_cast<LPARAM>(L"1990 7 23"));
        c.close(program);
        EXPECT_EQ(program.ExitCode(), 0U) << c.name;
    }
}

// Keyboard input as the keyboard driver delivers it, to whichever window has
// the focus: the way through the system's input queue, where Shift and Alt
// come from the keyboard's state rather than from the message.
void SendKey(WORD virtualKey, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

void PressKeys(std::initializer_list<WORD> chord)
{
    for (const WORD key : chord) {
        SendKey(key, false);
    }
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) {
        SendKey(*key, true);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void SendText(std::wstring_view text)
{
    for (const wchar_t unit : text) {
        INPUT input[2] {};
        for (auto& event : input) {
            event.type = INPUT_KEYBOARD;
            event.ki.wScan = unit;
            event.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(Program, CalculatesFromRealKeyboardInputAndEndsOnAltF4)
{
    TProgram program;
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    HWND name = program.ControlAt(edtnevPoint.x, edtnevPoint.y);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == name; }));
    HWND results = program.ControlAt(20, 150);

    SendText(L"Zorp Quell");
    PressKeys({ VK_TAB });
    SendText(L"1990 7 23");
    PressKeys({ VK_RETURN });
    const std::string expected = ResultLines({ "Zorp Quell", "1990 7 23" });
    EXPECT_TRUE(WaitFor([&] { return TextOfWindow(results) == expected; }))
        << TextOfWindow(results);

    // Shift+Enter in the birth-date box runs nothing.
    PressKeys({ VK_SHIFT, VK_RETURN });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(TextOfWindow(results), expected);

    PressKeys({ VK_MENU, VK_F4 });
    EXPECT_EQ(program.ExitCode(), 0U);
}

TEST(Program, AnEditBoxSetFromAnotherProcessKeepsOneLine)
{
    // What an automation client's "set value" does: WM_SETTEXT across
    // processes, which the other process's text reaches unchanged.
    TProgram program;
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    HWND name = program.ControlAt(edtnevPoint.x, edtnevPoint.y);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == name; }));
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Zorp\r\nQuell"));
    SendMessageW(program.ControlAt(edtszulPoint.x, edtszulPoint.y), WM_SETTEXT, 0,
        reinterpret_cast<LPARAM>(L"1990 7 23\rX"));
    EXPECT_EQ(TextOfWindow(name), "Zorp");
    PressKeys({ VK_RETURN });
    HWND results = program.ControlAt(20, 150);
    const std::string expected = ResultLines({ "Zorp", "1990 7 23" });
    EXPECT_TRUE(WaitFor([&] { return TextOfWindow(results) == expected; }))
        << TextOfWindow(results);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0U);
}

TEST(Program, ResultsStartOnALineOfTheirOwnAfterTheResultsBoxIsSetFromAnotherProcess)
{
    // WM_SETTEXT from another process with a text of the same length that
    // does not end with a line break, as an automation client may set it.
    TProgram program;
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);
    HWND name = program.ControlAt(edtnevPoint.x, edtnevPoint.y);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == name; }));
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Zorp"));
    HWND results = program.ControlAt(20, 150);
    const std::string lines = ResultLines({ "Zorp", "" });
    PressKeys({ VK_RETURN });
    ASSERT_TRUE(WaitFor([&] { return TextOfWindow(results) == lines; })) << TextOfWindow(results);

    std::wstring same(lines.size(), L'x');
    SendMessageW(results, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(same.c_str()));
    PressKeys({ VK_RETURN });
    // Each line then goes after a CR LF of its own, none after the last.
    const std::string expected = Utf8(same) + "\r\n" + lines.substr(0, lines.size() - 2);
    WaitFor([&] { return TextOfWindow(results) == expected; });
    EXPECT_EQ(TextOfWindow(results), expected);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0U);
}

TEST(Program, EnterAfterAltEnterComputesWhereEnterComputesAndBreaksTheLineInAMemo)
{
    // Alt+Enter does nothing; the window must not be left in menu mode by
    // it (Alt pressed and released with no key between, as the system's
    // default handling would see it were the Enter kept from it), so that
    // the next Enter does what it does anywhere else.
    const std::string computed = ResultLines({ "Zorp Quell", "1990 7 23" });
    const struct {
        const char* name;
        int tabs; // from the name box, in tab order
        POINT inside; // a point of the control, to find it
        std::string results; // what Memo1 holds after the Enter
    } cases[] = {
        { "edtnev", 0, edtnevPoint, computed },
        { "edtszul", 1, edtszulPoint, computed },
        { "Memo1", 2, { 20, 150 }, "\r\n" },
        { "Button1", 3, { 140, 70 }, computed },
        { "Memo2", 4, memo2Point, "" },
    };
    for (const bool altFirst : { true, false }) {
        for (const auto& c : cases) {
            const std::string where
                = std::string(c.name) + (altFirst ? ", Alt up first" : ", Enter up first");
            TProgram program;
            ASSERT_TRUE(program.Started()) << where;
            HWND window = program.Window();
            ASSERT_NE(window, nullptr) << where;
            HWND name = program.ControlAt(edtnevPoint.x, edtnevPoint.y);
            ASSERT_TRUE(WaitFor([&] { return program.Focus() == name; })) << where;
            SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Zorp Quell"));
            SendMessageW(program.ControlAt(edtszulPoint.x, edtszulPoint.y), WM_SETTEXT, 0,
                reinterpret_cast<LPARAM>(L"1990 7 23"));
            HWND results = program.ControlAt(20, 150);
            HWND target = program.ControlAt(c.inside.x, c.inside.y);
            for (int i = 0; i < c.tabs; ++i) {
                PressKeys({ VK_TAB });
            }
            ASSERT_TRUE(WaitFor([&] { return program.Focus() == target; })) << where;
            const int meanings = TextLengthOf(program.ControlAt(memo2Point.x, memo2Point.y));

            // Alt let go before Enter, as fingers often do, and after it.
            SendKey(VK_MENU, false);
            SendKey(VK_RETURN, false);
            SendKey(altFirst ? VK_MENU : VK_RETURN, true);
            SendKey(altFirst ? VK_RETURN : VK_MENU, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(TextOfWindow(results), "") << where << ": Alt+Enter";
            GUITHREADINFO info {};
            info.cbSize = sizeof(info);
            GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
            EXPECT_EQ(info.flags & (GUI_INMENUMODE | GUI_SYSTEMMENUMODE | GUI_POPUPMENUMODE), 0U)
                << where << ": in menu mode after Alt+Enter";

            PressKeys({ VK_RETURN });
            EXPECT_TRUE(WaitFor([&] { return TextOfWindow(results) == c.results; }, 2000))
                << where << ": " << TextOfWindow(results);
            EXPECT_EQ(program.Focus(), target) << where;
            if (c.tabs == 4) {
                EXPECT_EQ(TextLengthOf(target), meanings + 2) << where << ": no line break";
            }
            PostMessageW(window, WM_CLOSE, 0, 0);
            EXPECT_EQ(program.ExitCode(), 0U) << where;
        }
    }
}

// The screen's pixels per inch for programs started while alive, as the
// display settings store them for the user; the setting goes again after.
class TScreenPixelsPerInch {
public:
    explicit TScreenPixelsPerInch(DWORD pixelsPerInch)
    {
        RegSetKeyValueW(HKEY_CURRENT_USER, key_, L"LogPixels", REG_DWORD, &pixelsPerInch,
            sizeof(pixelsPerInch));
    }
    TScreenPixelsPerInch(const TScreenPixelsPerInch&) = delete;
    TScreenPixelsPerInch& operator=(const TScreenPixelsPerInch&) = delete;
    ~TScreenPixelsPerInch() { RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, L"LogPixels"); }

private:
    const wchar_t* key_ = L"Control Panel\\Desktop";
};

int MulDiv13(int value, int textHeight)
{
    return MulDiv(value, textHeight, 13);
}

// The frame that the system draws around a client area of the main window
// on a screen of pixelsPerInch: the extra width and height of its outer size.
SIZE FrameAt(UINT pixelsPerInch)
{
    RECT frame {};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, pixelsPerInch);
    return { frame.right - frame.left, frame.bottom - frame.top };
}

// The client area of the stored layout: its outer 570 x 352 less the frame
// at the layout's 96 pixels per inch.
SIZE StoredClientSize()
{
    const SIZE frame = FrameAt(96);
    return { 570 - frame.cx, 352 - frame.cy };
}

// The place of a child window in its parent's client coordinates.
RECT PlaceInParent(HWND parent, HWND child)
{
    RECT place {};
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Where the window goes when centred on the primary screen: the centring of
// its outer size, raised to 0 and kept inside the work area.
POINT CentredPlace(SIZE outer)
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    const auto place = [](LONG screen, LONG extent, LONG low, LONG high) {
        const LONG centred = std::max(LONG { 0 }, (screen - extent) / 2);
        return std::max(low, std::min(centred, high - extent));
    };
    return { place(GetSystemMetrics(SM_CXSCREEN), outer.cx, work.left, work.right),
        place(GetSystemMetrics(SM_CYSCREEN), outer.cy, work.top, work.bottom) };
}

// The window on a screen whose font is textHeight pixels high: its client
// area (client, as the window has it at that scale) is the stored one
// scaled by textHeight / 13, it is centred, every control lies inside the
// client area, and the controls that do not size themselves sit where the
// layout puts them, scaled the same way.
void ExpectLaidOutForTextHeight(HWND window, SIZE client, int textHeight, const std::string& where)
{
    const SIZE stored = StoredClientSize();
    EXPECT_NEAR(client.cx, MulDiv13(stored.cx, textHeight), 1) << where;
    EXPECT_NEAR(client.cy, MulDiv13(stored.cy, textHeight), 1) << where;

    RECT frame {};
    GetWindowRect(window, &frame);
    const POINT centred = CentredPlace({ frame.right - frame.left, frame.bottom - frame.top });
    EXPECT_EQ(frame.left, centred.x) << where;
    EXPECT_EQ(frame.top, centred.y) << where;

    RECT area {};
    GetClientRect(window, &area);
    int shown = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) == FALSE) {
            continue;
        }
        ++shown;
        const RECT place = PlaceInParent(window, child);
        EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= area.right
            && place.bottom <= area.bottom)
            << where << ": " << Utf8(win32::ClassName(child)) << " at " << place.left << ","
            << place.top << "-" << place.right << "," << place.bottom << " outside " << area.right
            << "x" << area.bottom;
    }
    EXPECT_EQ(shown, 7) << where;

    const struct {
        const char* name;
        int left, top, width, height;
    } controls[] = {
        { "Memo1", 8, 96, 265, 217 },
        { "Button1", 136, 65, 135, 19 },
        { "Memo2", 288, 8, 265, 305 },
    };
    for (const auto& c : controls) {
        const POINT inside { MulDiv13(c.left + 4, textHeight), MulDiv13(c.top + 4, textHeight) };
        const RECT place
            = PlaceInParent(window, ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE));
        EXPECT_EQ(place.left, MulDiv13(c.left, textHeight)) << where << ": " << c.name;
        EXPECT_EQ(place.top, MulDiv13(c.top, textHeight)) << where << ": " << c.name;
        EXPECT_EQ(place.right - place.left, MulDiv13(c.width, textHeight))
            << where << ": " << c.name;
        EXPECT_EQ(place.bottom - place.top, MulDiv13(c.height, textHeight))
            << where << ": " << c.name;
    }
}

// The side of the icon that a window shows in its frame (ICON_SMALL) or in
// the task switcher (ICON_BIG); 0 without one.
int IconSide(HWND window, WPARAM which)
{
    auto* icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info {};
    if (icon == nullptr || GetIconInfo(icon, &info) == FALSE) {
        return 0;
    }
    BITMAP bitmap {};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(Program, ScalesItsWindowWithItsControlsAtEveryScreenScale)
{
    // The text heights are those of MS Sans Serif (fonts-wine) at 8 points
    // under Wine, as measured at each setting; at 192 its bitmap sizes stop
    // at 20 pixels, and the TrueType message font (Tahoma) takes over.
    const struct {
        UINT pixelsPerInch;
        int textHeight;
        // Started at 96 pixels per inch, then told by WM_DPICHANGED that the
        // window is now on a screen of pixelsPerInch.
        bool changed;
    } cases[] = {
        { 96, 13, false },
        { 120, 16, false },
        { 144, 20, false },
        { 144, 20, true },
        { 192, 27, false },
        { 192, 27, true },
    };
    for (const auto& c : cases) {
        const std::string where
            = std::to_string(c.pixelsPerInch) + " dpi" + (c.changed ? ", changed from 96" : "");
        if (!c.changed) {
            const TScreenPixelsPerInch screen(c.pixelsPerInch);
            TProgram program;
            ASSERT_TRUE(program.Started()) << where;
            HWND window = program.Window();
            ASSERT_NE(window, nullptr) << where;
            RECT area {};
            GetClientRect(window, &area);
            ExpectLaidOutForTextHeight(window, { area.right, area.bottom }, c.textHeight, where);
            PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_EQ(program.ExitCode(), 0U) << where;
            continue;
        }
        // Wine never moves a window to a screen of another scale; this is
        // what Windows sends when it does: first the question of the size
        // the window wants there, then the change with a rectangle of that
        // size, here centred on the screen.
        drive::InitTestApplication();
        TfrmMain form;
        ASSERT_TRUE(drive::ShowAndWaitActive(form)) << where;
        HWND window = win32::test::WindowOf(form);
        RECT frame {};
        GetWindowRect(window, &frame);
        SIZE wanted { frame.right - frame.left, frame.bottom - frame.top };
        ASSERT_TRUE(SendMessageW(
            window, WM_GETDPISCALEDSIZE, c.pixelsPerInch, reinterpret_cast<LPARAM>(&wanted)))
            << where;
        const POINT centred = CentredPlace(wanted);
        RECT suggested { centred.x, centred.y, centred.x + wanted.cx, centred.y + wanted.cy };
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.pixelsPerInch, c.pixelsPerInch),
            reinterpret_cast<LPARAM>(&suggested));
        drive::ProcessEvents();
        GetWindowRect(window, &frame);
        EXPECT_TRUE(EqualRect(&frame, &suggested)) << where << ": not the suggested rectangle";
        // Windows would also have redrawn the frame for the new scale;
        // Wine keeps the old one, so the client area is judged by the frame
        // of the new scale.
        const SIZE newFrame = FrameAt(c.pixelsPerInch);
        ExpectLaidOutForTextHeight(
            window, { wanted.cx - newFrame.cx, wanted.cy - newFrame.cy }, c.textHeight, where);

        // The new font, and icons for the new scale (the system's icon in
        // this program, which has none of its own; another process's icons
        // cannot be read under Wine).
        auto* font = reinterpret_cast<HFONT>(
            SendMessageW(win32::test::HandleOf(*form.Memo1), WM_GETFONT, 0, 0));
        LOGFONTW settings {};
        GetObjectW(font, sizeof(settings), &settings);
        EXPECT_EQ(settings.lfHeight, MulDiv(-11, static_cast<int>(c.pixelsPerInch), 96)) << where;
        EXPECT_EQ(
            IconSide(window, ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, c.pixelsPerInch))
            << where;
        EXPECT_EQ(IconSide(window, ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, c.pixelsPerInch))
            << where;
    }
}

TEST(Program, OnA144DpiScreenScalesItsControlsAndItsClientAreaByTheFontsHeight)
{
    const TScreenPixelsPerInch screen(144);
    TProgram program;
    ASSERT_TRUE(program.Started());
    HWND window = program.Window();
    ASSERT_NE(window, nullptr);

    const auto placeOf = [window](HWND control) { return PlaceInParent(window, control); };
    // The font grew from 13 pixels to some h; every position and size is
    // then scaled by h / 13. Find h from one control, check it on others.
    const RECT results = placeOf(program.ControlAt(MulDiv13(20, 20), MulDiv13(150, 20)));
    int textHeight = 0;
    for (int h = 14; h <= 40 && textHeight == 0; ++h) {
        if (MulDiv13(96, h) == results.top) {
            textHeight = h;
        }
    }
    ASSERT_NE(textHeight, 0) << "Memo1 at top " << results.top << ", unscaled or not found";
    EXPECT_EQ(results.left, MulDiv13(8, textHeight));
    EXPECT_EQ(results.right - results.left, MulDiv13(265, textHeight));
    EXPECT_EQ(results.bottom - results.top, MulDiv13(217, textHeight));
    const RECT button
        = placeOf(program.ControlAt(MulDiv13(140, textHeight), MulDiv13(70, textHeight)));
    EXPECT_EQ(button.left, MulDiv13(136, textHeight));
    EXPECT_EQ(button.top, MulDiv13(65, textHeight));
    // The client area grew by the same ratio.
    RECT area {};
    GetClientRect(window, &area);
    const SIZE stored = StoredClientSize();
    EXPECT_NEAR(area.right, MulDiv13(stored.cx, textHeight), 1);
    EXPECT_NEAR(area.bottom, MulDiv13(stored.cy, textHeight), 1);

    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.ExitCode(), 0U);
}

} // namespace
} // namespace kelvora
