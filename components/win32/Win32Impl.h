// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Windows side of the component layer: what every control is on
// Windows (TNativeControl, TWindowControl) and the Impl structures of the
// form and the application; each control class's own Impl is in its file
// (Label.cpp, Edit.cpp, Memo.cpp, Button.cpp). The form is a top-level window of its own class, the
// controls are the standard STATIC, EDIT and BUTTON controls, subclassed so
// that the form's keyboard rules are this layer's and not the dialog
// manager's (which knows no modifiers in its default-button rule and would
// close the window on Escape). Only this folder includes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/Forms.h"
#include "components/core/ControlImpl.h"
#include "components/core/FormImpl.h"
#include "components/win32/WinApi.h"

namespace kelvora {

namespace win32 {
struct TWinForm;
} // namespace win32

// A control on Windows: its window, and the hooks by which the window
// procedures (WindowProcs.cpp) and the form's placement hand a control's
// class what is its own.
struct TNativeControl {
    TNativeControl() = default;
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;
    virtual ~TNativeControl() = default;

    // The public object over this, or nullptr while it is being made.
    [[nodiscard]] virtual TControl* Control() = 0;

    // The class's own handling of a message to its window, before the
    // standard control's and after the form's keyboard rules: true when it
    // is handled, with its answer in result.
    virtual bool Message(
        UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/)
    {
        return false;
    }
    // A notification that the window sent the form (WM_COMMAND's code):
    // true when the class acts on it.
    virtual bool Notified(WORD /*code*/) { return false; }
    // Where the control goes when the layout's scaling places it at bounds,
    // with the form's current font, text being its window's text: at bounds,
    // unless its class sizes itself to its text.
    [[nodiscard]] virtual RECT Fit(const layout::TControlSettings& /*settings*/,
        const rules::TBounds& bounds, const std::wstring& /*text*/,
        const win32::TWinForm& /*form*/) const
    {
        return { bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height };
    }

    HWND handle = nullptr; // a child of the form's window, destroyed with it
    // A hidden STATIC holding the control's AccessibleName, just before it
    // in the z-order, where a screen reader looks for an edit box's label;
    // nullptr when the control has none, or a label of its own.
    HWND nameHolder = nullptr;
};

namespace win32 {

// The window's place within its parent's client area.
[[nodiscard]] RECT RectInParent(HWND handle);

// The primitives that every control has, over its window, for the Impl of
// each class (Interface) to build on.
template <class Interface> class TWindowControl : public Interface, public TNativeControl {
public:
    [[nodiscard]] TNativeControl& Native() override { return *this; }
    [[nodiscard]] const TNativeControl& Native() const override { return *this; }
    [[nodiscard]] TControl* Control() override
    {
        return this->HasOwner() ? &this->Owner() : nullptr;
    }

    [[nodiscard]] rules::TBounds Bounds() const override
    {
        const RECT rect = RectInParent(handle);
        return { static_cast<int>(rect.left), static_cast<int>(rect.top),
            static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top) };
    }
    [[nodiscard]] bool Focused() const override { return GetFocus() == handle; }
    void SetFocus() override { ::SetFocus(handle); }
    [[nodiscard]] bool TakesInput() const override
    {
        return IsWindowEnabled(handle) != FALSE && IsWindowVisible(handle) != FALSE;
    }
    void FocusByKeyboard(bool /*forward*/, keys::TEntrySelection selection) override
    {
        ::SetFocus(handle);
        if (selection == keys::TEntrySelection::SelectAll) {
            SendMessageW(handle, EM_SETSEL, 0, -1);
        } else if (selection == keys::TEntrySelection::CaretAtEnd) {
            const auto end = static_cast<WPARAM>(GetWindowTextLengthW(handle));
            SendMessageW(handle, EM_SETSEL, end, static_cast<LPARAM>(end));
        }
    }
};

// The window class and styles of a control, from its class's settings.
struct TControlWindow {
    const wchar_t* className = L"STATIC";
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
};

// The Windows side of a form: its window, built from the layout by the
// hooks that the shared TForm calls.
struct TWinForm final : TForm::Impl {
    explicit TWinForm(TForm& form)
        : TForm::Impl(form)
    {
    }
    ~TWinForm() override;

    TScreenText BuildWindow(const layout::TFormLayout& layout) override;
    void ControlsCreated() override;
    [[nodiscard]] std::string Caption() const override;
    [[nodiscard]] TControl* ActiveControl() const override;
    void RequestClose() override;
    void HideWindow() override;

    // Makes control's window for the Impl::New of its class: of window's
    // class and styles (with WS_CHILD, WS_VISIBLE and, where its class takes
    // the focus, WS_TABSTOP as settings ask), at the place that control's
    // Fit gives for bounds, with the form's font, its AccessibleName's
    // holder, and its messages routed through the layer.
    void CreateControlWindow(TNativeControl& control, const layout::TControlSettings& settings,
        const rules::TBounds& bounds, TControlWindow window);

    // The same for an edit box or a memo, both the system's EDIT control:
    // window's class and the settings that the two take alike (read-only,
    // the selection kept shown, the sunken border, the length limit) are
    // added to the styles of its class.
    void CreateEditWindow(TNativeControl& control, const layout::TCustomEditSettings& settings,
        const rules::TBounds& bounds, TControlWindow window);

    // Shows the window with a ShowWindow command, centred at the first
    // showing when the layout asks for it.
    void Show(int showCommand);
    // WM_GETDPISCALEDSIZE: the outer size that the window of outer size
    // pending wants on a screen of newPixelsPerInch, its client area scaled
    // by the ratio of the text heights there and here.
    [[nodiscard]] SIZE SizeForScale(SIZE pending, UINT newPixelsPerInch) const;
    // WM_DPICHANGED: the font, the controls' places and the icons for a
    // screen of newPixelsPerInch, and the window at the system's suggested
    // rectangle.
    void ChangeScale(UINT newPixelsPerInch, const RECT& suggested);
    // The focus back on the control that last had it, or on the first in
    // tab order, when the window becomes active.
    void RestoreFocus();
    [[nodiscard]] TControl* ControlOf(HWND control) const;

    HWND handle = nullptr;
    HFONT font = nullptr;
    int fontLineHeight = 0; // of a line of text in font
    // The screen's scale that the window is laid out for, and the text
    // height by which its client area and controls are scaled there.
    UINT pixelsPerInch = 96;
    int scalingTextHeight = 13;
    HICON bigIcon = nullptr; // owned, as the window's own icons
    HICON smallIcon = nullptr;
    HBRUSH background = nullptr; // the layout's colour; a system brush, not owned
    HWND lastFocus = nullptr;
    int nextControlId = 100;
    bool shownOnce = false;
    bool destroying = false;
    // While the form's activation event runs: the lines that it adds fill a
    // box (the meanings) rather than answer what the user asked for, and
    // are not announced.
    bool activating = false;

private:
    // The font for a screen of newPixelsPerInch, with the height of its line
    // and the text height by which the layout scales there.
    struct TScaledFont {
        HFONT font = nullptr;
        int lineHeight = 0;
        int scalingTextHeight = 0;
    };
    [[nodiscard]] TScaledFont FontFor(UINT newPixelsPerInch) const;
    // The outer size of the window around a client area of client on a
    // screen of newPixelsPerInch.
    [[nodiscard]] SIZE OuterSizeFor(SIZE client, UINT newPixelsPerInch) const;
    // The layout's client area (its outer size less the frame at the
    // layout's pixels per inch) scaled by scalingTextHeight.
    [[nodiscard]] SIZE ScaledClientSize() const;
    // The window's icons at the sizes for the current scale.
    void LoadIcons();
};

inline TWinForm& WinForm(const TForm& form)
{
    return static_cast<TWinForm&>(form.GetImpl());
}

// WindowProcs.cpp: the window procedures of the form and its controls.
// Registers the form's window class once per class name.
void RegisterFormClass(HINSTANCE instance, const std::wstring& className, HBRUSH background);
// Routes a control's messages through the layer before the standard
// control sees them.
void SubclassControl(TNativeControl& control);
// Makes the standard control classes available, once per process.
void InitialiseControls();
// Keyboard.cpp: the key of a WM_KEYDOWN's virtual key and key data, Other
// for one that the layer does not name; and back, the virtual key of a key
// with whether it is an extended one (0 for Other).
[[nodiscard]] TKey KeyOf(WPARAM virtualKey, LPARAM keyData);
struct TVirtualKey {
    WORD virtualKey = 0;
    bool extended = false;
};
[[nodiscard]] TVirtualKey VirtualKeyOf(TKey key);
// The modifiers held with a key message (TShiftState's bits): Shift and
// Ctrl as the thread's keyboard state has them, Alt by the message, which
// is a system key message (systemKey) while Alt is held (AltGr, which holds
// Ctrl and Alt, gives none).
[[nodiscard]] unsigned ModifiersOf(bool systemKey);

// Announce.cpp: tells a screen reader that text was added to control, by
// UI Automation's notification event (an item added; every such text read
// in turn), where the system has the event (Windows 10 1709 and later);
// does nothing elsewhere, or for an empty text.
void AnnounceNewText(HWND control, std::wstring_view text);
// UseAnnouncementModule, for tests, is in TestAccess.h.

} // namespace win32

} // namespace kelvora
