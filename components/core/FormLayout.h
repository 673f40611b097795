// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A form's stored layout as typed settings, checked against what each class
// accepts.
//
// ParseFormLayout reads a layout text (LayoutText.h) and gives the form's
// settings and its controls' settings, every one not named in the text at the
// platform's default. The first section is the form (any class name: it is
// the form's own class); the others are controls of the classes TLabel,
// TEdit, TMemo and TButton. An unknown class, a setting that the class does
// not have, a value of the wrong kind or out of range, or an unknown colour,
// charset or style name is an ELayoutError naming the object, the setting and
// the line. Handler names are only recorded here: whether the form has
// handlers of those names is checked when the form binds them (CheckBindings).
//
// Nothing here creates a window; every toolkit builds its form from these
// structures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/Forms.h"
#include "components/core/ControlClasses.h"

namespace kelvora::layout {

// The system colours that a layout may name; each toolkit maps them to its
// palette, so that a desktop's own colours (a dark theme too) are followed.
enum class TSystemColor { BtnFace, Window, WindowText, BtnText };

enum class TScrollStyle { None, Horizontal, Vertical, Both };
enum class TPosition { Designed, ScreenCenter };

struct TFontSettings {
    std::string name = "MS Sans Serif";
    // As the platform stores it: negative for a character height in pixels
    // (without internal leading), positive for a cell height.
    int height = -11;
    std::string charset = "DEFAULT_CHARSET";
    TSystemColor color = TSystemColor::WindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct TControlSettings {
    std::string name;
    TControlClass controlClass = TControlClass::Label;
    int line = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption; // TLabel, TButton
    std::string text; // TEdit
    // Position in the tab order; controls without one follow in creation
    // order. Labels take no focus and have none.
    std::optional<int> tabOrder;
    bool tabStop = true;
    bool readOnly = false; // TEdit, TMemo
    int maxLength = 0; // TEdit, TMemo: 0 sets no limit of the program's own
    bool autoSelect = true; // TEdit
    bool autoSize = true; // TLabel, TEdit
    bool hideSelection = true; // TEdit, TMemo
    bool wantReturns = true; // TMemo
    bool wantTabs = false; // TMemo
    bool wordWrap = true; // TMemo
    TScrollStyle scrollBars = TScrollStyle::None; // TMemo
    bool defaultButton = false; // TButton: Default
    bool cancel = false; // TButton
    // What a screen reader announces for the control: AccessibleName, or
    // the caption of the label named by AccessibleLabel.
    std::string accessibleName;
    std::string accessibleLabel;
    std::string onClick; // TButton
    std::string onDblClick; // TMemo
};

struct TFormLayout {
    std::string name;
    std::string className;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    TSystemColor color = TSystemColor::BtnFace;
    TFontSettings font;
    TPosition position = TPosition::Designed;
    bool oldCreateOrder = false;
    int pixelsPerInch = 96;
    int textHeight = 13;
    std::string onActivate;
    std::vector<TControlSettings> controls; // in creation order
};

// The typed layout of text; see above for what is an error.
[[nodiscard]] TFormLayout ParseFormLayout(std::string_view text);

// The controls that can take the focus, in tab order: by TabOrder, then the
// rest in creation order. Labels and controls with TabStop False are left out.
[[nodiscard]] std::vector<const TControlSettings*> TabSequence(const TFormLayout& layout);

// Checks that every handler named in the layout is among the bindings' handlers
// and every AccessibleLabel names a label; an ELayoutError otherwise.
void CheckBindings(const TFormLayout& layout, const TFormBindings& bindings);

} // namespace kelvora::layout
