// The Windows side of the component layer: the Impl structures behind the
// public headers. The form is a top-level window of its own class, the
// controls are the standard STATIC, EDIT and BUTTON controls, subclassed so
// that the form's keyboard rules are this layer's and not the dialog
// manager's (which knows no modifiers in its default-button rule and would
// close the window on Escape). Only this folder includes it.
#pragma once

#include <memory>
#include <string>

#include "components/Forms.h"
#include "components/core/FormImpl.h"
#include "components/win32/WinApi.h"

namespace kelvora {

struct TControl::Impl {
    HWND handle = nullptr; // a child of the form's window, destroyed with it

    // TMemo: what Lines.Add knows of the text as its last append left it, so
    // that an append need not read the whole text again (lines < 0: nothing
    // known). Any other change to the text (the user's typing, a paste, an
    // undo) sets the control's modify flag, which Add clears after its own.
    struct TKnownText {
        int lines = -1;
        int length = 0; // UTF-16 code units
        char lastChar = '\0'; // rules::LineToAppendAfter's view of the end
    } known;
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
    // The focus back on the control that last had it, or on the first in
    // tab order, when the window becomes active.
    void RestoreFocus();
    [[nodiscard]] TControl* ControlOf(HWND control) const;

    HWND handle = nullptr;
    HFONT font = nullptr;
    int fontLineHeight = 0; // of a line of text in font
    HBRUSH background = nullptr; // the layout's colour; a system brush, not owned
    HWND lastFocus = nullptr;
    int nextControlId = 100;
    bool shownOnce = false;
    bool destroying = false;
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

// Controls.cpp: WM_PASTE into an edit box: the clipboard's text up to its
// first CR or LF (rules::SingleLineText) replaces the selection, as one step
// to undo. Nothing happens when the box is read-only or the clipboard has
// no text.
void PasteFirstLine(HWND edit);

} // namespace win32

struct TApplication::Impl {
    Impl();

    std::string title;
    bool terminated = false;
};

} // namespace kelvora
