// TForm over a top-level window whose controls sit at fixed positions in its
// client area: nothing moves or resizes them when the window changes size.
// This is the building and showing of the window; its messages are handled
// in WindowProcs.cpp, its fonts made in Fonts.cpp.
#include "components/Forms.h"

#include <stdexcept>

#include "components/core/FormImpl.h"
#include "components/core/FormLayout.h"
#include "components/core/Rules.h"
#include "components/win32/Fonts.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace {

using layout::TControlClass;

// The window class and styles of a control, from its settings.
struct TControlWindow {
    const wchar_t* className = L"STATIC";
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
};

TControlWindow ControlWindowFor(const layout::TControlLayout& settings)
{
    TControlWindow window;
    window.style = WS_CHILD | WS_VISIBLE;
    const bool focusable = settings.controlClass != TControlClass::Label;
    if (focusable && settings.tabStop) {
        window.style |= WS_TABSTOP;
    }
    switch (settings.controlClass) {
    case TControlClass::Label:
        window.className = L"STATIC";
        // No accelerator character: '&' is an ordinary character.
        window.style |= SS_LEFT | SS_NOPREFIX;
        window.text = win32::Utf16(settings.caption);
        break;
    case TControlClass::Edit:
        window.className = L"EDIT";
        window.style |= ES_LEFT | ES_AUTOHSCROLL;
        window.exStyle = WS_EX_CLIENTEDGE;
        window.text = win32::Utf16(settings.text);
        break;
    case TControlClass::Memo: {
        window.className = L"EDIT";
        // WantReturns is this layer's rule (the control never sees an Enter
        // that it must not take); ES_WANTRETURN keeps a dialog manager, should
        // one ever see the memo, from taking Enter away.
        window.style |= ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!settings.wordWrap) {
            window.style |= ES_AUTOHSCROLL;
        }
        const bool vertical = settings.scrollBars == layout::TScrollStyle::Vertical
            || settings.scrollBars == layout::TScrollStyle::Both;
        const bool horizontal = settings.scrollBars == layout::TScrollStyle::Horizontal
            || settings.scrollBars == layout::TScrollStyle::Both;
        if (vertical) {
            window.style |= WS_VSCROLL;
        }
        if (horizontal) {
            window.style |= WS_HSCROLL;
        }
        window.exStyle = WS_EX_CLIENTEDGE;
        window.text = win32::Utf16(rules::LineBreaksToCrLf(settings.text));
        break;
    }
    case TControlClass::Button:
        window.className = L"BUTTON";
        window.style |= settings.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        window.text = win32::Utf16(settings.caption);
        break;
    }
    if (settings.controlClass == TControlClass::Edit
        || settings.controlClass == TControlClass::Memo) {
        if (settings.readOnly) {
            window.style |= ES_READONLY;
        }
        if (!settings.hideSelection) {
            window.style |= ES_NOHIDESEL;
        }
    }
    return window;
}

} // namespace

std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form)
{
    return std::make_unique<win32::TWinForm>(form);
}

std::string TForm::Caption() const
{
    const HWND handle = win32::WinForm(*this).handle;
    return handle != nullptr ? win32::Utf8(win32::WindowText(handle)) : std::string();
}

TControl* TForm::ActiveControl() const
{
    return win32::WinForm(*this).ControlOf(GetFocus());
}

void TForm::Close()
{
    if (const HWND handle = win32::WinForm(*this).handle; handle != nullptr) {
        SendMessageW(handle, WM_CLOSE, 0, 0);
    }
}

namespace win32 {

TWinForm::~TWinForm()
{
    destroying = true;
    if (handle != nullptr) {
        DestroyWindow(handle); // destroys the controls' windows too
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
}

TForm::Impl::TScreenText TWinForm::BuildWindow(const layout::TFormLayout& layout)
{
    InitialiseControls();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    background = GetSysColorBrush(SystemColorIndex(layout.color));
    const std::wstring className = Utf16(layout.className);
    RegisterFormClass(instance, className, background);

    // Created hidden at the design position with the stored outer size;
    // centring happens at the first showing.
    handle = CreateWindowExW(0, className.c_str(), Utf16(layout.caption).c_str(),
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, layout.left, layout.top, layout.width, layout.height,
        nullptr, nullptr, instance, this);
    if (handle == nullptr) {
        throw std::runtime_error(SystemErrorText(GetLastError()));
    }
    const int screenPixelsPerInch = ScreenPixelsPerInch();
    font = CreateFormFont(layout.font, screenPixelsPerInch, layout.pixelsPerInch);
    fontLineHeight = MeasureText(font, L"").lineHeight;
    return { screenPixelsPerInch, fontLineHeight };
}

std::unique_ptr<TControl> TWinForm::CreateControl(
    const layout::TControlLayout& settings, const rules::TBounds& bounds)
{
    const TControlWindow window = ControlWindowFor(settings);
    int width = bounds.width;
    int height = bounds.height;
    if (settings.autoSize && settings.controlClass == TControlClass::Label) {
        const TTextExtent extent = MeasureText(font, window.text);
        width = static_cast<int>(extent.size.cx);
        height = extent.lineHeight;
    }
    if (settings.autoSize && settings.controlClass == TControlClass::Edit) {
        // The height follows the font: a line of text and the sunken
        // border's margins.
        height = fontLineHeight + 8 * GetSystemMetrics(SM_CYBORDER);
    }
    HWND control = CreateWindowExW(window.exStyle, window.className, window.text.c_str(),
        window.style, bounds.left, bounds.top, width, height, handle,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)), GetModuleHandleW(nullptr),
        nullptr);
    if (control == nullptr) {
        throw std::runtime_error(SystemErrorText(GetLastError()));
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (settings.controlClass == TControlClass::Edit
        || settings.controlClass == TControlClass::Memo) {
        // 0: no limit of the program's own. The EDIT control's default
        // would stop typing at 30,000 characters.
        SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(settings.maxLength), 0);
    }
    auto impl = std::make_unique<TControl::Impl>();
    impl->handle = control;
    std::unique_ptr<TControl> object = NewControl(owner, settings, std::move(impl));
    SubclassControl(*object);
    return object;
}

void TWinForm::ControlsCreated()
{
    // A screen reader names an edit box after the label just before it in
    // the z-order; each box with AccessibleLabel goes right after its label.
    for (const auto& control : Controls()) {
        const TControl* label = owner.FindControl(control->Settings().accessibleLabel);
        if (label != nullptr) {
            SetWindowPos(control->GetImpl().handle, label->GetImpl().handle, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
}

bool TWinForm::TakesInput(const TControl& control) const
{
    const HWND native = control.GetImpl().handle;
    return IsWindowEnabled(native) != FALSE && IsWindowVisible(native) != FALSE;
}

void TWinForm::FocusByKeyboard(TControl& control, bool /*forward*/, bool selectAll)
{
    const HWND native = control.GetImpl().handle;
    ::SetFocus(native);
    if (selectAll) {
        SendMessageW(native, EM_SETSEL, 0, -1);
    }
}

void TWinForm::RestoreFocus()
{
    HWND target = nullptr;
    if (lastFocus != nullptr && IsWindow(lastFocus) != FALSE && IsChild(handle, lastFocus) != FALSE
        && IsWindowEnabled(lastFocus) != FALSE && IsWindowVisible(lastFocus) != FALSE) {
        target = lastFocus;
    } else if (const TControl* first = FirstInTabOrder(); first != nullptr) {
        target = first->GetImpl().handle;
    }
    if (target != nullptr && GetFocus() != target) {
        ::SetFocus(target);
    }
}

TControl* TWinForm::ControlOf(HWND control) const
{
    if (control == nullptr) {
        return nullptr;
    }
    for (const auto& candidate : Controls()) {
        if (candidate->GetImpl().handle == control) {
            return candidate.get();
        }
    }
    return nullptr;
}

void TWinForm::Show(int showCommand)
{
    if (!shownOnce) {
        shownOnce = true;
        // The first showing sets the restored place and the state in one
        // step, so that a window started maximised or minimised still comes
        // back to its centred place and stored size when restored.
        WINDOWPLACEMENT placement {};
        placement.length = sizeof(placement);
        GetWindowPlacement(handle, &placement);
        RECT frame {};
        GetWindowRect(handle, &frame);
        if (Layout().position == layout::TPosition::ScreenCenter) {
            // By the outer size, on the primary screen.
            const int left = rules::CentredOrigin(GetSystemMetrics(SM_CXSCREEN), Layout().width);
            const int top = rules::CentredOrigin(GetSystemMetrics(SM_CYSCREEN), Layout().height);
            frame = { left, top, left + Layout().width, top + Layout().height };
        }
        // The placement counts from the work area's corner, not the screen's.
        MONITORINFO monitor {};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &monitor);
        OffsetRect(&frame, monitor.rcMonitor.left - monitor.rcWork.left,
            monitor.rcMonitor.top - monitor.rcWork.top);
        placement.rcNormalPosition = frame;
        placement.showCmd = static_cast<UINT>(showCommand);
        placement.flags = 0;
        SetWindowPlacement(handle, &placement);
    } else {
        ShowWindow(handle, showCommand);
    }
    if (showCommand != SW_SHOWMINNOACTIVE) {
        SetForegroundWindow(handle);
    }
    UpdateWindow(handle);
}

} // namespace win32
} // namespace kelvora
