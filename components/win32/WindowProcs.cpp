// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The window procedures of a form and of its controls, and the form's window
// class. The keyboard rules are applied in each control's subclass
// procedure, so they hold in every message loop, a message box's included,
// and need no dialog manager: the procedure translates the key messages
// into the rules' vocabulary and lets the control have only what the rules
// leave to it.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "components/Forms.h"
#include "components/core/FormImpl.h"
#include "components/core/KeyRules.h"
#include "components/core/SingleLine.h"
#include "components/win32/Fonts.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora::win32 {
namespace {

constexpr UINT_PTR controlSubclassId = 1;

keys::TKey KeyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_TAB:
        return keys::TKey::Tab;
    case VK_RETURN: // the keypad's Enter too
        return keys::TKey::Enter;
    case VK_ESCAPE:
        return keys::TKey::Escape;
    default:
        return keys::TKey::Other;
    }
}

// Shift and Ctrl as the thread's keyboard state has them; Alt by the
// message, which is a system key message while Alt is held (AltGr, which
// holds Ctrl and Alt, gives none).
unsigned ModifiersOf(bool systemKey)
{
    unsigned modifiers = keys::NoModifier;
    if (GetKeyState(VK_SHIFT) < 0) {
        modifiers |= keys::Shift;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        modifiers |= keys::Ctrl;
    }
    if (systemKey) {
        modifiers |= keys::Alt;
    }
    return modifiers;
}

// No exception may unwind through the system's frames: one that escapes the
// layer's own code in a window procedure gets the default handling here.
LRESULT Guarded(const std::function<LRESULT()>& body, LRESULT onError)
{
    try {
        return body();
    } catch (...) {
        Application->HandleException(std::current_exception());
        return onError;
    }
}

LRESULT CALLBACK ControlProc(
    HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto& control = *reinterpret_cast<TControl*>(data);
    TWinForm& form = WinForm(control.Parent());
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(handle, ControlProc, controlSubclassId);
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    if (form.destroying) {
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    return Guarded(
        [&]() -> LRESULT {
            switch (message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                // Shift+Insert pastes; Wine's EDIT control does it without
                // WM_PASTE, which would bypass the paste below.
                if (message == WM_KEYDOWN && wParam == VK_INSERT
                    && ModifiersOf(false) == keys::Shift
                    && dynamic_cast<TEdit*>(&control) != nullptr) {
                    SendMessageW(handle, WM_PASTE, 0, 0);
                    return 0;
                }
                const keys::TKeyAction action
                    = form.ApplyKey(control, KeyOf(wParam), ModifiersOf(message == WM_SYSKEYDOWN));
                // The EDIT control makes a memo's line break itself.
                if (action != keys::TKeyAction::Pass && action != keys::TKeyAction::LineBreak) {
                    // The control does not see the key, but the default
                    // handling must: it takes Alt pressed and released with
                    // no key between as the request for the menu, and Alt
                    // let go before Enter would leave the window in menu
                    // mode, where the next Enter opens the system menu.
                    if (message == WM_SYSKEYDOWN) {
                        DefWindowProcW(handle, message, wParam, lParam);
                    }
                    return 0;
                }
                break;
            }
            case WM_CHAR:
            case WM_SYSCHAR:
                if (keys::SwallowsCharacter(static_cast<char32_t>(wParam), control.Settings())) {
                    return 0;
                }
                break;
            case WM_SETFOCUS: {
                const LRESULT result = DefSubclassProc(handle, message, wParam, lParam);
                form.lastFocus = handle;
                form.activating = true;
                form.FocusEntered();
                form.activating = false;
                return result;
            }
            case WM_SETTEXT:
            case EM_SETHANDLE:
                // A memo's text replaced: what Lines.Add knew of it is gone.
                if (dynamic_cast<TMemo*>(&control) != nullptr) {
                    control.GetImpl().known.lines = -1;
                }
                if (message == EM_SETHANDLE) {
                    break;
                }
                [[fallthrough]];
            case EM_REPLACESEL:
                // Every text that enters an edit box comes this way, from
                // this process or another (an automation client's set
                // value), a paste's included: the one-line rule is applied
                // here, once, before the control sees the text.
                if (dynamic_cast<TEdit*>(&control) != nullptr && lParam != 0) {
                    const std::wstring_view text(reinterpret_cast<const wchar_t*>(lParam));
                    const std::wstring line(rules::SingleLineText(text));
                    if (line.size() != text.size()) {
                        return DefSubclassProc(
                            handle, message, wParam, reinterpret_cast<LPARAM>(line.c_str()));
                    }
                }
                break;
            case WM_PASTE:
                if (dynamic_cast<TEdit*>(&control) != nullptr) {
                    PasteFirstLine(handle);
                    return 0;
                }
                break;
            case WM_LBUTTONDBLCLK:
                if (auto* memo = dynamic_cast<TMemo*>(&control); memo != nullptr) {
                    // The memo selects the word first; OnDblClick comes after.
                    const LRESULT result = DefSubclassProc(handle, message, wParam, lParam);
                    Application->Dispatch(memo->OnDblClick, memo);
                    return result;
                }
                break;
            default:
                break;
            }
            return DefSubclassProc(handle, message, wParam, lParam);
        },
        0);
}

LRESULT CALLBACK FormProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(
            handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    auto* form = reinterpret_cast<TWinForm*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (form == nullptr || form->destroying) {
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    return Guarded(
        [&]() -> LRESULT {
            switch (message) {
            case WM_ACTIVATE:
                // A minimised window takes no focus; it gets it when restored.
                if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
                    form->RestoreFocus();
                }
                return 0;
            case WM_SETFOCUS:
                // The window itself got the focus (after a restore, say): it
                // goes on to the control that had it.
                form->RestoreFocus();
                if (GetFocus() == handle) {
                    form->activating = true;
                    form->FocusEntered();
                    form->activating = false;
                }
                return 0;
            case WM_COMMAND:
                if (HIWORD(wParam) == EN_CHANGE && lParam != 0) {
                    auto* memo
                        = dynamic_cast<TMemo*>(form->ControlOf(reinterpret_cast<HWND>(lParam)));
                    if (memo != nullptr && !memo->GetImpl().appending) {
                        memo->GetImpl().known.lines = -1;
                    }
                    return 0;
                }
                if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                    auto* button
                        = dynamic_cast<TButton*>(form->ControlOf(reinterpret_cast<HWND>(lParam)));
                    if (button != nullptr) {
                        Application->Dispatch(button->OnClick, button);
                        return 0;
                    }
                }
                break;
            case WM_CTLCOLORSTATIC: {
                // Labels: the form's font colour on the form's background, read
                // each time so that a change of the system's colours shows.
                auto* dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, GetSysColor(SystemColorIndex(form->Layout().font.color)));
                SetBkColor(dc, GetSysColor(SystemColorIndex(form->Layout().color)));
                return reinterpret_cast<LRESULT>(form->background);
            }
            case WM_GETDPISCALEDSIZE: {
                // Asked before WM_DPICHANGED, so that the rectangle that it
                // suggests has the size this layout wants, not the size
                // scaled by the ratio of pixels per inch alone.
                auto& size = *reinterpret_cast<SIZE*>(lParam);
                size = form->SizeForScale(size, LOWORD(wParam));
                return TRUE;
            }
            case WM_DPICHANGED:
                form->ChangeScale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_CLOSE:
                // Nothing refuses the close. The main form's close ends the
                // application; the window itself goes with the form object.
                if (Application->MainForm() == &form->owner) {
                    Application->Terminate();
                } else {
                    ShowWindow(handle, SW_HIDE);
                }
                return 0;
            default:
                break;
            }
            return DefWindowProcW(handle, message, wParam, lParam);
        },
        0);
}

} // namespace

void RegisterFormClass(HINSTANCE instance, const std::wstring& className, HBRUSH background)
{
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, className.c_str(), &existing) != FALSE) {
        return;
    }
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    if (windowClass.hIcon == nullptr) {
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    }
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className.c_str();
    if (RegisterClassExW(&windowClass) == 0) {
        throw std::runtime_error(SystemErrorText(GetLastError()));
    }
}

void InitialiseControls()
{
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls {};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_STANDARD_CLASSES;
        InitCommonControlsEx(&controls);
        return true;
    }();
    (void)done;
}

void SubclassControl(TControl& control)
{
    SetWindowSubclass(control.GetImpl().handle, ControlProc, controlSubclassId,
        reinterpret_cast<DWORD_PTR>(&control));
}

} // namespace kelvora::win32
