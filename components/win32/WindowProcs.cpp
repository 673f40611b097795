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

#include "components/Forms.h"
#include "components/core/FormImpl.h"
#include "components/core/KeyRules.h"
#include "components/win32/Fonts.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora::win32 {
namespace {

constexpr UINT_PTR controlSubclassId = 1;

} // namespace

unsigned ModifiersOf(bool systemKey)
{
    unsigned modifiers = ssNone;
    if (GetKeyState(VK_SHIFT) < 0) {
        modifiers |= ssShift;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        modifiers |= ssCtrl;
    }
    if (systemKey) {
        modifiers |= ssAlt;
    }
    return modifiers;
}

namespace {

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
    auto& native = *reinterpret_cast<TNativeControl*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(handle, ControlProc, controlSubclassId);
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    // Until its object exists the control is the standard one.
    TControl* const object = native.Control();
    if (object == nullptr || WinForm(object->Parent()).destroying) {
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    TControl& control = *object;
    TWinForm& form = WinForm(control.Parent());
    return Guarded(
        [&]() -> LRESULT {
            switch (message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                const keys::TKeyAction action = form.ApplyKey(
                    control, KeyOf(wParam, lParam), ModifiersOf(message == WM_SYSKEYDOWN));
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
            default:
                break;
            }
            // What the rules leave to the control, its class may handle
            // first (a key they pass among them).
            if (LRESULT result = 0; native.Message(message, wParam, lParam, result)) {
                return result;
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
                if (lParam != 0) {
                    TControl* control = form->ControlOf(reinterpret_cast<HWND>(lParam));
                    if (control != nullptr
                        && control->GetImpl().Native().Notified(HIWORD(wParam))) {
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
                // The window itself goes with the form object.
                form->Closing();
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

void SubclassControl(TNativeControl& control)
{
    SetWindowSubclass(
        control.handle, ControlProc, controlSubclassId, reinterpret_cast<DWORD_PTR>(&control));
}

} // namespace kelvora::win32
