// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The test driver over posted window messages: the key, character and mouse
// messages that a user's input would produce, posted to the real controls
// and dispatched by the same loop the program uses. Shift, Ctrl and Alt are
// held by setting the thread's keyboard state for the length of a key press,
// which is what the controls and the layer read.
#include "components/TestDriver.h"

#include <array>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "components/win32/TestAccess.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"
#include "components/win32/WinApi.h"

namespace kelvora::drive {
namespace {

HWND HandleOf(const TControl& control)
{
    return control.GetImpl().Native().handle;
}

// Holds the modifier keys of shift down in the thread's keyboard state while
// alive, and puts the state back afterwards.
class THeldModifiers {
public:
    explicit THeldModifiers(unsigned shift)
    {
        GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        const auto hold = [&state](int key, int left, bool down) {
            const BYTE value = down ? BYTE { 0x80 } : BYTE { 0 };
            state[static_cast<std::size_t>(key)] = value;
            state[static_cast<std::size_t>(left)] = value;
        };
        hold(VK_SHIFT, VK_LSHIFT, (shift & ssShift) != 0);
        hold(VK_CONTROL, VK_LCONTROL, (shift & ssCtrl) != 0);
        hold(VK_MENU, VK_LMENU, (shift & ssAlt) != 0);
        SetKeyboardState(state.data());
    }
    THeldModifiers(const THeldModifiers&) = delete;
    THeldModifiers& operator=(const THeldModifiers&) = delete;
    ~THeldModifiers() { SetKeyboardState(saved_.data()); }

private:
    std::array<BYTE, 256> saved_ {};
};

LPARAM PointParam(POINT point)
{
    return static_cast<LPARAM>(
        static_cast<DWORD>(point.x & 0xFFFF) | (static_cast<DWORD>(point.y & 0xFFFF) << 16U));
}

// Where a click lands: on a memo with text, its third character (inside the
// first word); else the control's centre.
POINT MousePoint(const TControl& control)
{
    HWND handle = HandleOf(control);
    // A memo is a multi-line EDIT control (the system names the class in
    // its own case).
    const bool memo = lstrcmpiW(win32::ClassName(handle).c_str(), L"EDIT") == 0
        && (static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)) & ES_MULTILINE) != 0;
    if (memo && GetWindowTextLengthW(handle) > 2) {
        // Lines.Add leaves a long memo scrolled to its end; the user would
        // scroll back to the third character before clicking on it.
        if (SendMessageW(handle, EM_GETFIRSTVISIBLELINE, 0, 0) != 0) {
            SendMessageW(handle, WM_VSCROLL, SB_TOP, 0);
        }
        // Three quarters into the character: the press puts the caret after
        // it, inside the word, where the EDIT control's double click looks.
        const auto x = [handle](WPARAM index) {
            const auto position
                = static_cast<DWORD>(SendMessageW(handle, EM_POSFROMCHAR, index, 0));
            return static_cast<LONG>(static_cast<short>(LOWORD(position)));
        };
        const auto position = static_cast<DWORD>(SendMessageW(handle, EM_POSFROMCHAR, 2, 0));
        const LONG top = static_cast<short>(HIWORD(position));
        return { x(2) + (x(3) - x(2)) * 3 / 4, top + 2 };
    }
    RECT client {};
    GetClientRect(handle, &client);
    return { (client.left + client.right) / 2, (client.top + client.bottom) / 2 };
}

struct TKeyCode {
    WPARAM virtualKey = 0;
    UINT scanCode = 0;
    bool extended = false;
};

TKeyCode KeyCodeOf(TKey key)
{
    const win32::TVirtualKey virtualKey = win32::VirtualKeyOf(key);
    if (virtualKey.virtualKey == 0) {
        throw std::invalid_argument("PressKey: Other names no key to press");
    }
    return { virtualKey.virtualKey, MapVirtualKeyW(virtualKey.virtualKey, MAPVK_VK_TO_VSC),
        virtualKey.extended };
}

// Posts the key's press and release to target with the modifiers of shift
// held, and lets each be handled (and translated into characters) in turn.
void PostKey(HWND target, const TKeyCode& code, unsigned shift)
{
    const bool alt = (shift & ssAlt) != 0;
    ProcessEvents();
    const THeldModifiers modifiers(shift);
    const auto down = static_cast<LPARAM>(
        1U | (code.scanCode << 16U) | (code.extended ? 1U << 24U : 0U) | (alt ? 1U << 29U : 0U));
    const auto up = static_cast<LPARAM>(static_cast<unsigned>(down) | (1U << 30U) | (1U << 31U));
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, code.virtualKey, down);
    ProcessEvents();
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, code.virtualKey, up);
    ProcessEvents();
}

// Makes text (with its terminating NUL) the clipboard's only content.
void SetClipboardText(HWND owner, std::wstring_view text)
{
    if (OpenClipboard(owner) == FALSE) {
        return;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
        auto* target = static_cast<wchar_t*>(GlobalLock(memory));
        std::memcpy(target, text.data(), text.size() * sizeof(wchar_t));
        target[text.size()] = L'\0';
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

// The message box of this thread that is open now, if any.
HWND OpenMessageBox()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            if (IsWindowVisible(window) != FALSE && win32::ClassName(window) == L"#32770") {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string WithoutAccelerator(std::wstring caption)
{
    std::erase(caption, L'&');
    return win32::Utf8(caption);
}

// What a message box shows: its caption, its text (the static control that
// is not the icon), whether its icon is the error icon, and its buttons.
TMessageBoxInfo Inspect(HWND box)
{
    struct TSeen {
        TMessageBoxInfo info;
        HWND ok = nullptr;
    } seen;
    seen.info.caption = win32::Utf8(win32::WindowText(box));
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            auto& seenSoFar = *reinterpret_cast<TSeen*>(data);
            const std::wstring className = win32::ClassName(child);
            if (CompareStringOrdinal(className.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
                const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
                if ((style & SS_TYPEMASK) == SS_ICON) {
                    const auto icon
                        = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                    seenSoFar.info.errorIcon
                        = icon != nullptr && icon == LoadIconW(nullptr, IDI_ERROR);
                } else if (GetWindowTextLengthW(child) > 0) {
                    seenSoFar.info.text = win32::Utf8(win32::WindowText(child));
                }
            } else if (CompareStringOrdinal(className.c_str(), -1, L"Button", -1, TRUE)
                    == CSTR_EQUAL
                && IsWindowVisible(child) != FALSE) {
                seenSoFar.info.buttons.push_back(WithoutAccelerator(win32::WindowText(child)));
                if (GetDlgCtrlID(child) == IDOK) {
                    seenSoFar.ok = child;
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    if (seen.ok != nullptr) {
        PostMessageW(seen.ok, BM_CLICK, 0, 0);
    } else {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return seen.info;
}

std::optional<TMessageBoxInfo>* pendingBox = nullptr;

void CALLBACK LookForMessageBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (pendingBox == nullptr || pendingBox->has_value()) {
        return;
    }
    if (HWND box = OpenMessageBox(); box != nullptr) {
        *pendingBox = Inspect(box);
    }
}

} // namespace

void InitTestApplication()
{
    Application->Initialize();
}

bool ShowAndWaitActive(TForm& form)
{
    HWND window = win32::WinForm(form).handle;
    win32::WinForm(form).Show(SW_SHOWNORMAL);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        ProcessEvents();
        HWND focus = GetFocus();
        if (GetActiveWindow() == window && focus != nullptr
            && (focus == window || IsChild(window, focus) != FALSE)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void ProcessEvents()
{
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PressKey(TControl& control, TKey key, unsigned shift)
{
    PostKey(HandleOf(control), KeyCodeOf(key), shift);
}

void TypeText(TControl& control, std::string_view text)
{
    HWND target = HandleOf(control);
    for (const wchar_t unit : win32::Utf16(text)) {
        PostMessageW(target, WM_CHAR, static_cast<WPARAM>(unit), 1);
        ProcessEvents();
    }
}

void Paste(TControl& control, std::string_view text)
{
    SetClipboardText(HandleOf(control), win32::Utf16(text));
    // The control turns Ctrl+V into its WM_PASTE.
    PostKey(HandleOf(control), { 'V', 0x2F, false }, ssCtrl);
}

void PaintNow(TForm& form)
{
    RedrawWindow(win32::WinForm(form).handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Click(TControl& control)
{
    HWND target = HandleOf(control);
    const LPARAM point = PointParam(MousePoint(control));
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(target, WM_LBUTTONUP, 0, point);
    ProcessEvents();
}

void DoubleClick(TControl& control)
{
    HWND target = HandleOf(control);
    const LPARAM point = PointParam(MousePoint(control));
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(target, WM_LBUTTONUP, 0, point);
    PostMessageW(target, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageW(target, WM_LBUTTONUP, 0, point);
    ProcessEvents();
}

std::string SelectedText(const TControl& control)
{
    HWND handle = HandleOf(control);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(
        handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = win32::WindowText(handle);
    if (start >= end || start >= text.size()) {
        return {};
    }
    return win32::Utf8Nfc(std::wstring_view(text).substr(start, end - start));
}

TControl* FocusedControl(const TForm& form)
{
    return win32::WinForm(form).ControlOf(GetFocus());
}

std::optional<TMessageBoxInfo> CloseMessageBoxOpenedBy(const std::function<void()>& action)
{
    // The box runs a message loop of its own; a thread timer, which that loop
    // dispatches too, finds the box there, notes what it shows and clicks OK.
    std::optional<TMessageBoxInfo> info;
    pendingBox = &info;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, LookForMessageBox);
    action();
    KillTimer(nullptr, timer);
    pendingBox = nullptr;
    ProcessEvents();
    return info;
}

} // namespace kelvora::drive

namespace kelvora::win32::test {

HWND WindowOf(const TForm& form)
{
    return WinForm(form).handle;
}

HFONT FontOf(const TForm& form)
{
    return WinForm(form).font;
}

HWND HandleOf(const TControl& control)
{
    return control.GetImpl().Native().handle;
}

void Show(TForm& form, int showCommand)
{
    WinForm(form).Show(showCommand);
}

} // namespace kelvora::win32::test
