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

} // namespace win32

struct TApplication::Impl {
    Impl();

    std::string title;
    bool terminated = false;
};

} // namespace kelvora
