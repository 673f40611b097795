// TForm over a top-level window whose controls sit at fixed positions in its
// client area: nothing moves or resizes them when the window changes size.
// The keyboard rules (tab order, the default button, Enter in a memo,
// Escape) are applied in each control's subclass procedure, so they hold in
// every message loop, a message box's included, and need no dialog manager.

#include "components/Forms.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "components/core/Binding.h"
#include "components/core/FormLayout.h"
#include "components/core/Rules.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace {

using layout::HandlerNamed;
using layout::TControlClass;
using layout::TSystemColor;

constexpr UINT_PTR controlSubclassId = 1;

int SystemColorIndex(TSystemColor color)
{
    switch (color) {
    case TSystemColor::BtnFace:
        return COLOR_BTNFACE;
    case TSystemColor::Window:
        return COLOR_WINDOW;
    case TSystemColor::WindowText:
        return COLOR_WINDOWTEXT;
    case TSystemColor::BtnText:
        return COLOR_BTNTEXT;
    }
    return COLOR_BTNFACE;
}

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

bool AnyModifierDown()
{
    return KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) || KeyDown(VK_MENU);
}

int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FontFamilyExists(const std::wstring& family)
{
    LOGFONTW query {};
    query.lfCharSet = DEFAULT_CHARSET;
    family.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The form's font: the layout's family where the system has it, else the
// system's message font (its sans serif), at the layout's height scaled
// from the layout's pixels per inch to the screen's.
HFONT CreateFormFont(
    const layout::TFontSettings& settings, int screenPixelsPerInch, int layoutPixelsPerInch)
{
    LOGFONTW font {};
    std::wstring family = win32::Utf16(settings.name);
    if (!FontFamilyExists(family)) {
        NONCLIENTMETRICSW metrics {};
        metrics.cbSize = sizeof(metrics);
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        family = metrics.lfMessageFont.lfFaceName;
    }
    family.copy(font.lfFaceName, LF_FACESIZE - 1);
    font.lfHeight
        = rules::ScaledFontHeight(settings.height, screenPixelsPerInch, layoutPixelsPerInch);
    font.lfWeight = settings.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = settings.italic ? TRUE : FALSE;
    font.lfUnderline = settings.underline ? TRUE : FALSE;
    font.lfStrikeOut = settings.strikeOut ? TRUE : FALSE;
    // The layout's charset names are those of the platform; only the
    // default one is in use.
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    HFONT handle = CreateFontIndirectW(&font);
    if (handle == nullptr) {
        throw std::runtime_error("Cannot create the font " + settings.name);
    }
    return handle;
}

// The height of a line of text in font and the extent of text, in pixels.
struct TTextExtent {
    int lineHeight = 0;
    SIZE size {};
};

TTextExtent MeasureText(HFONT font, const std::wstring& text)
{
    TTextExtent extent;
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    extent.lineHeight = static_cast<int>(metrics.tmHeight);
    if (!text.empty()) {
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent.size);
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return extent;
}

std::unique_ptr<TControl> MakeControl(std::unique_ptr<TControl::Impl> impl)
{
    switch (impl->controlClass) {
    case TControlClass::Label:
        return std::make_unique<TLabel>(std::move(impl));
    case TControlClass::Edit:
        return std::make_unique<TEdit>(std::move(impl));
    case TControlClass::Memo:
        return std::make_unique<TMemo>(std::move(impl));
    case TControlClass::Button:
        return std::make_unique<TButton>(std::move(impl));
    }
    return nullptr;
}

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

LRESULT Guarded(const std::function<LRESULT()>& body, LRESULT onError)
{
    try {
        return body();
    } catch (...) {
        win32::ReportStray(std::current_exception());
        return onError;
    }
}

LRESULT CALLBACK ControlProc(
    HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto& control = *reinterpret_cast<TControl::Impl*>(data);
    TForm::Impl& form = control.parent->GetImpl();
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
            case WM_SYSKEYDOWN:
                if (form.HandleKey(control, wParam, message == WM_SYSKEYDOWN)) {
                    return 0;
                }
                break;
            case WM_CHAR:
            case WM_SYSCHAR:
                if (form.SwallowsChar(control, wParam)) {
                    return 0;
                }
                break;
            case WM_SETFOCUS: {
                const LRESULT result = DefSubclassProc(handle, message, wParam, lParam);
                form.lastFocus = handle;
                Application->GetImpl().FocusEntered(*control.parent);
                return result;
            }
            case WM_PASTE:
                if (control.controlClass == TControlClass::Edit) {
                    win32::PasteFirstLine(handle);
                    return 0;
                }
                break;
            case WM_LBUTTONDBLCLK:
                if (control.controlClass == TControlClass::Memo) {
                    // The memo selects the word first; OnDblClick comes after.
                    const LRESULT result = DefSubclassProc(handle, message, wParam, lParam);
                    auto* memo = static_cast<TMemo*>(control.owner);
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
    auto* form = reinterpret_cast<TForm::Impl*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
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
                    Application->GetImpl().FocusEntered(form->owner);
                }
                return 0;
            case WM_COMMAND:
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
                SetTextColor(dc, GetSysColor(SystemColorIndex(form->layout.font.color)));
                SetBkColor(dc, GetSysColor(SystemColorIndex(form->layout.color)));
                return reinterpret_cast<LRESULT>(form->background);
            }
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
        throw std::runtime_error(win32::SystemErrorText(GetLastError()));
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

} // namespace

// ---------------------------------------------------------------- TForm

TForm::TForm()
    : impl_(std::make_unique<Impl>(*this))
{
}

TForm::~TForm()
{
    if (Application != nullptr && Application->GetImpl().focusedForm == this) {
        Application->GetImpl().focusedForm = nullptr;
    }
}

const std::string& TForm::Name() const
{
    return impl_->name;
}

std::string TForm::Caption() const
{
    return impl_->handle != nullptr ? win32::Utf8(win32::WindowText(impl_->handle)) : std::string();
}

TControl* TForm::FindControl(std::string_view name) const
{
    for (const auto& control : impl_->controls) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

TControl* TForm::ActiveControl() const
{
    return impl_->ControlOf(GetFocus());
}

void TForm::Close()
{
    if (impl_->handle != nullptr) {
        SendMessageW(impl_->handle, WM_CLOSE, 0, 0);
    }
}

void TForm::LoadLayout(std::string_view layoutText, const TFormBindings& bindings)
{
    layout::TFormLayout layout = layout::ParseFormLayout(layoutText);
    layout::CheckBindings(layout, bindings);
    impl_->Build(layout, bindings);
    layout::BindFields(bindings, *this);
}

// ---------------------------------------------------------------- TForm::Impl

TForm::Impl::~Impl()
{
    destroying = true;
    if (handle != nullptr) {
        DestroyWindow(handle); // destroys the controls' windows too
    }
    controls.clear();
    if (font != nullptr) {
        DeleteObject(font);
    }
}

void TForm::Impl::Build(const layout::TFormLayout& formLayout, const TFormBindings& bindings)
{
    InitialiseControls();
    layout = formLayout;
    name = layout.name;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    background = GetSysColorBrush(SystemColorIndex(layout.color));
    const std::wstring className = win32::Utf16(layout.className);
    RegisterFormClass(instance, className, background);

    // Created hidden at the design position with the stored outer size;
    // centring happens at the first showing.
    handle = CreateWindowExW(0, className.c_str(), win32::Utf16(layout.caption).c_str(),
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, layout.left, layout.top, layout.width, layout.height,
        nullptr, nullptr, instance, this);
    if (handle == nullptr) {
        throw std::runtime_error(win32::SystemErrorText(GetLastError()));
    }

    const int screenPixelsPerInch = ScreenPixelsPerInch();
    font = CreateFormFont(layout.font, screenPixelsPerInch, layout.pixelsPerInch);
    const TTextExtent fontExtent = MeasureText(font, L"");
    // Controls are scaled only on a screen other than the layout's, by how
    // much the font's height grew there; the window keeps its stored size.
    const int textHeight
        = screenPixelsPerInch == layout.pixelsPerInch ? layout.textHeight : fontExtent.lineHeight;
    const auto scale
        = [&](int value) { return rules::ScaledExtent(value, textHeight, layout.textHeight); };

    int id = 100;
    for (const auto& settings : layout.controls) {
        auto impl = std::make_unique<TControl::Impl>();
        impl->name = settings.name;
        impl->controlClass = settings.controlClass;
        impl->parent = &owner;
        impl->autoSelect = settings.autoSelect;
        impl->wantReturns = settings.wantReturns;
        impl->wantTabs = settings.wantTabs;
        impl->isDefault = settings.defaultButton;
        impl->isCancel = settings.cancel;

        const TControlWindow window = ControlWindowFor(settings);
        int width = scale(settings.width);
        int height = scale(settings.height);
        if (settings.autoSize && settings.controlClass == TControlClass::Label) {
            const TTextExtent extent = MeasureText(font, window.text);
            width = static_cast<int>(extent.size.cx);
            height = extent.lineHeight;
        }
        if (settings.autoSize && settings.controlClass == TControlClass::Edit) {
            // The height follows the font: a line of text and the sunken
            // border's margins.
            height = fontExtent.lineHeight + 8 * GetSystemMetrics(SM_CYBORDER);
        }
        HWND control = CreateWindowExW(window.exStyle, window.className, window.text.c_str(),
            window.style, scale(settings.left), scale(settings.top), width, height, handle,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        if (control == nullptr) {
            throw std::runtime_error(win32::SystemErrorText(GetLastError()));
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (settings.controlClass == TControlClass::Edit
            || settings.controlClass == TControlClass::Memo) {
            // 0: no limit of the program's own. The EDIT control's default
            // would stop typing at 30,000 characters.
            SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(settings.maxLength), 0);
        }
        impl->handle = control;
        auto* implPointer = impl.get();
        controls.push_back(MakeControl(std::move(impl)));
        SetWindowSubclass(
            control, ControlProc, controlSubclassId, reinterpret_cast<DWORD_PTR>(implPointer));
    }

    // Events, bound by handler name; every one is raised through Dispatch.
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const auto& settings = layout.controls[i];
        TControl* control = controls[i].get();
        if (settings.controlClass == TControlClass::Button) {
            static_cast<TButton*>(control)->OnClick = HandlerNamed(bindings, settings.onClick);
        }
        if (settings.controlClass == TControlClass::Memo) {
            static_cast<TMemo*>(control)->OnDblClick = HandlerNamed(bindings, settings.onDblClick);
        }
    }
    owner.OnActivate = HandlerNamed(bindings, layout.onActivate);

    // A screen reader names an edit box after the label just before it in
    // the z-order; each box with AccessibleLabel goes right after its label.
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const auto& settings = layout.controls[i];
        if (const TControl* label = owner.FindControl(settings.accessibleLabel); label != nullptr) {
            SetWindowPos(controls[i]->GetImpl().handle, label->GetImpl().handle, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }

    for (const auto* settings : layout::TabSequence(layout)) {
        tabSequence.push_back(owner.FindControl(settings->name));
    }
}

void TForm::Impl::Show(int showCommand)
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
        if (layout.position == layout::TPosition::ScreenCenter) {
            // By the outer size, on the primary screen.
            const int left = rules::CentredOrigin(GetSystemMetrics(SM_CXSCREEN), layout.width);
            const int top = rules::CentredOrigin(GetSystemMetrics(SM_CYSCREEN), layout.height);
            frame = { left, top, left + layout.width, top + layout.height };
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

bool TForm::Impl::HandleKey(TControl::Impl& control, WPARAM key, bool systemKey)
{
    const bool isMemo = control.controlClass == TControlClass::Memo;
    switch (key) {
    case VK_TAB:
        if (systemKey || KeyDown(VK_CONTROL) || (isMemo && control.wantTabs)) {
            return false;
        }
        MoveFocus(!KeyDown(VK_SHIFT));
        return true;
    case VK_RETURN:
        // A memo that wants returns takes Enter, with Shift or Ctrl too, as a
        // line break; everything else offers it to the default-button rule.
        if (isMemo && control.wantReturns && !systemKey) {
            return false;
        }
        if (!systemKey && !AnyModifierDown()) {
            ClickByKey(ActiveButton());
        }
        return true;
    case VK_ESCAPE:
        // Escape clicks the cancel button, by the same rule; no control
        // gets it, so none acts on it by itself.
        if (!systemKey && !AnyModifierDown()) {
            ClickByKey(CancelButton());
        }
        return true;
    default:
        return false;
    }
}

bool TForm::Impl::SwallowsChar(const TControl::Impl& control, WPARAM character) const
{
    const bool isMemo = control.controlClass == TControlClass::Memo;
    switch (character) {
    case L'\t':
        return !(isMemo && control.wantTabs);
    case L'\r':
    case L'\n':
        return !(isMemo && control.wantReturns);
    case 0x1B:
        return true;
    default:
        return false;
    }
}

void TForm::Impl::MoveFocus(bool forward)
{
    if (tabSequence.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(tabSequence.size());
    const TControl* current = ControlOf(GetFocus());
    const auto found = std::find(tabSequence.begin(), tabSequence.end(), current);
    std::ptrdiff_t index
        = found == tabSequence.end() ? (forward ? -1 : count) : found - tabSequence.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((forward ? index + 1 : index - 1) % count + count) % count;
        TControl* next = tabSequence[static_cast<std::size_t>(index)];
        const HWND nextHandle = next->GetImpl().handle;
        if (IsWindowEnabled(nextHandle) == FALSE || IsWindowVisible(nextHandle) == FALSE) {
            continue;
        }
        ::SetFocus(nextHandle);
        // AutoSelect: an edit box entered by the keyboard selects its text.
        if (next->GetImpl().controlClass == TControlClass::Edit && next->GetImpl().autoSelect) {
            SendMessageW(nextHandle, EM_SETSEL, 0, -1);
        }
        return;
    }
}

void TForm::Impl::RestoreFocus()
{
    HWND target = nullptr;
    if (lastFocus != nullptr && IsWindow(lastFocus) != FALSE && IsChild(handle, lastFocus) != FALSE
        && IsWindowEnabled(lastFocus) != FALSE && IsWindowVisible(lastFocus) != FALSE) {
        target = lastFocus;
    }
    for (std::size_t i = 0; target == nullptr && i < tabSequence.size(); ++i) {
        const HWND candidate = tabSequence[i]->GetImpl().handle;
        if (IsWindowEnabled(candidate) != FALSE && IsWindowVisible(candidate) != FALSE) {
            target = candidate;
        }
    }
    if (target != nullptr && GetFocus() != target) {
        ::SetFocus(target);
    }
}

TButton* TForm::Impl::ActiveButton() const
{
    if (auto* focused = dynamic_cast<TButton*>(ControlOf(GetFocus())); focused != nullptr) {
        return focused;
    }
    for (const auto& control : controls) {
        if (auto* button = dynamic_cast<TButton*>(control.get());
            button != nullptr && button->GetImpl().isDefault) {
            return button;
        }
    }
    return nullptr;
}

TButton* TForm::Impl::CancelButton() const
{
    for (const auto& control : controls) {
        if (auto* button = dynamic_cast<TButton*>(control.get());
            button != nullptr && button->GetImpl().isCancel) {
            return button;
        }
    }
    return nullptr;
}

void TForm::Impl::ClickByKey(TButton* button)
{
    if (button == nullptr) {
        return;
    }
    const HWND handle = button->GetImpl().handle;
    if (IsWindowEnabled(handle) != FALSE && IsWindowVisible(handle) != FALSE) {
        Application->Dispatch(button->OnClick, button);
    }
}

TControl* TForm::Impl::ControlOf(HWND control) const
{
    if (control == nullptr) {
        return nullptr;
    }
    for (const auto& candidate : controls) {
        if (candidate->GetImpl().handle == control) {
            return candidate.get();
        }
    }
    return nullptr;
}

} // namespace kelvora
