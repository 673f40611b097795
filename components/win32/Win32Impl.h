// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Windows side of the component layer: the Impl structures behind the
// public headers. The form is a top-level window of its own class, the
// controls are the standard STATIC, EDIT and BUTTON controls, subclassed so
// that the form's keyboard rules are this layer's and not the dialog
// manager's (which knows no modifiers in its default-button rule and would
// close the window on Escape). Only this folder includes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/Forms.h"
#include "components/core/FormImpl.h"
#include "components/win32/WinApi.h"

namespace kelvora {

struct TControl::Impl {
    HWND handle = nullptr; // a child of the form's window, destroyed with it
    // A hidden STATIC holding the control's AccessibleName, just before it
    // in the z-order, where a screen reader looks for an edit box's label;
    // nullptr when the control has none, or a label of its own.
    HWND nameHolder = nullptr;

    // TMemo: what Lines.Add knows of the text as its last append left it, so
    // that an append need not read the whole text again (lines < 0: nothing
    // known). Every other change to the text forgets it: the control's
    // EN_CHANGE (typing, a paste, an undo, EM_REPLACESEL from anywhere) and
    // WM_SETTEXT, for which a multi-line EDIT sends none, both seen by the
    // form whatever process they come from; appending is set while Add makes
    // its own change.
    struct TKnownText {
        int lines = -1;
        int length = 0; // UTF-16 code units
        char lastChar = '\0'; // rules::LineToAppendAfter's view of the end
    } known;
    bool appending = false;
};

namespace win32 {

// The Windows side of a form: its window, built from the layout by the
// hooks that the shared TForm calls.
struct TWinForm final : TForm::Impl {
    explicit TWinForm(TForm& form)
        : TForm::Impl(form)
    {
    }
    ~TWinForm() override;

    TScreenText BuildWindow(const layout::TFormLayout& layout) override;
    std::unique_ptr<TControl> CreateControl(
        const layout::TControlLayout& settings, const rules::TBounds& bounds) override;
    void ControlsCreated() override;
    [[nodiscard]] bool TakesInput(const TControl& control) const override;
    void FocusByKeyboard(TControl& control, bool forward, bool selectAll) override;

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
    // Where a control of settings, placed at bounds by the layout's scaling,
    // goes with the current font: labels and edit boxes that size
    // themselves take the room their text takes.
    [[nodiscard]] RECT ControlRect(const layout::TControlLayout& settings,
        const rules::TBounds& bounds, const std::wstring& text) const;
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
void SubclassControl(TControl& control);
// Makes the standard control classes available, once per process.
void InitialiseControls();

// Controls.cpp: WM_PASTE into an edit box: the clipboard's text replaces
// the selection by EM_REPLACESEL, as one step to undo, so that the box's
// subclass procedure cuts it at its first CR or LF (rules::SingleLineText)
// like any text that enters the box. Nothing happens when the box is
// read-only or the clipboard has no text.
void PasteFirstLine(HWND edit);

// Announce.cpp: tells a screen reader that text was added to control, by
// UI Automation's notification event (an item added; every such text read
// in turn), where the system has the event (Windows 10 1709 and later);
// does nothing elsewhere, or for an empty text.
void AnnounceNewText(HWND control, std::wstring_view text);
// Takes the event's functions from module instead of the system's
// uiautomationcore.dll, for tests; nullptr goes back to the system's.
void UseAnnouncementModule(HMODULE module);

} // namespace win32

struct TApplication::Impl {
    Impl();

    std::string title;
    bool terminated = false;
};

} // namespace kelvora
