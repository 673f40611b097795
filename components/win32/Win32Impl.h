// The Windows side of the component layer: the Impl structures behind the
// public headers. The form is a top-level window of its own class, the
// controls are the standard STATIC, EDIT and BUTTON controls, subclassed so
// that the form's keyboard rules are this layer's and not the dialog
// manager's (which knows no modifiers in its default-button rule and would
// close the window on Escape). Only this folder includes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/Forms.h"
#include "components/core/FormLayout.h"
#include "components/win32/WinApi.h"

namespace kelvora {

struct TControl::Impl {
    std::string name;
    layout::TControlClass controlClass = layout::TControlClass::Label;
    TForm* parent = nullptr;
    TControl* owner = nullptr;
    HWND handle = nullptr; // a child of the form's window, destroyed with it
    bool autoSelect = true; // TEdit
    bool wantReturns = true; // TMemo
    bool wantTabs = false; // TMemo
    bool isDefault = false; // TButton
    bool isCancel = false; // TButton: clicked by Escape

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

struct TForm::Impl {
    explicit Impl(TForm& form)
        : owner(form)
    {
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // Creates the window and its controls, hidden.
    void Build(const layout::TFormLayout& layout, const TFormBindings& bindings);
    // Shows the window with a ShowWindow command, centred at the first
    // showing when the layout asks for it.
    void Show(int showCommand);

    // The keyboard rules of the form, applied by each control before the
    // standard control sees the key. True when the key was taken.
    bool HandleKey(TControl::Impl& control, WPARAM key, bool systemKey);
    // True for a character that the control must not see: a tab, a line
    // break or Escape that the rules above have dealt with.
    bool SwallowsChar(const TControl::Impl& control, WPARAM character) const;
    // Tab and Shift+Tab: the next or previous control in tab order, with
    // wrap-around; an edit box entered so selects its whole text.
    void MoveFocus(bool forward);
    // The focus back on the control that last had it, or on the first in
    // tab order, when the window becomes active.
    void RestoreFocus();
    // The button that takes Enter: the focused one, else the default one.
    [[nodiscard]] TButton* ActiveButton() const;
    // The button that takes Escape, if the form has one.
    [[nodiscard]] TButton* CancelButton() const;
    // Runs a button's click as the keyboard rules do: only when it can
    // take input.
    static void ClickByKey(TButton* button);
    [[nodiscard]] TControl* ControlOf(HWND handle) const;

    TForm& owner;
    std::string name;
    layout::TFormLayout layout;
    HWND handle = nullptr;
    HFONT font = nullptr;
    HBRUSH background = nullptr; // the layout's colour; a system brush, not owned
    HWND lastFocus = nullptr;
    std::vector<std::unique_ptr<TControl>> controls;
    std::vector<TControl*> tabSequence;
    bool shownOnce = false;
    bool destroying = false;
};

struct TApplication::Impl {
    Impl();

    // Raises OnActivate when the focus enters a form other than the one that
    // last had it. A message box, another application or a minimised window
    // is no form of ours and leaves the last one as it is.
    void FocusEntered(TForm& form);

    std::string title;
    TForm* focusedForm = nullptr;
    bool terminated = false;
};

namespace win32 {

// WM_PASTE into an edit box: the clipboard's text up to its first CR or LF
// (rules::SingleLineText) replaces the selection, as one step to undo.
// Nothing happens when the box is read-only or the clipboard has no text.
void PasteFirstLine(HWND edit);

// Reports an exception that escaped the layer's own code inside a window
// procedure; no exception may unwind through the system's frames.
void ReportStray(const std::exception_ptr& error);

} // namespace win32
} // namespace kelvora
