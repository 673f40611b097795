// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A form's stored layout as typed settings, checked against what each class
// accepts.
//
// ParseFormLayout reads a layout text (LayoutText.h) and gives the form's
// settings and its controls' settings, every one not named in the text at the
// platform's default. The first section is the form (any class name: it is
// the form's own class); the others are controls of the classes of the
// registry (ControlClasses.h). An unknown class, a setting that the class does
// not have, a value of the wrong kind or out of range, or an unknown colour,
// charset or style name is an ELayoutError naming the object, the setting and
// the line. Handler names are only recorded here: whether the form has
// handlers of those names is checked when the form binds them (CheckBindings).
//
// Nothing here creates a window; every toolkit builds its form from these
// structures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/Forms.h"
#include "components/core/ControlClasses.h"
#include "components/core/ShortCuts.h"

namespace kelvora::layout {

// The system colours that a layout may name; each toolkit maps them to its
// palette, so that a desktop's own colours (a dark theme too) are followed.
enum class TSystemColor { BtnFace, Window, WindowText, BtnText };

enum class TPosition { Designed, ScreenCenter };

struct TFontSettings {
    std::string name = "MS Sans Serif";
    // As the platform stores it: negative for a character height in pixels
    // (without internal leading), positive for a cell height.
    int height = -11;
    // Read and checked, as stored layouts carry it, but no toolkit asks for
    // a character set: every font of the program asks for the default one,
    // which is all that DEFAULT_CHARSET means, and the texts are Unicode.
    std::string charset = "DEFAULT_CHARSET";
    TSystemColor color = TSystemColor::WindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// A shortcut of the form, ShortCut.<handler> = "Ctrl+L" in its section
// (ShortCuts.h names the keys): the handler runs when the shortcut is
// pressed in any of the form's controls, and the key goes no further.
struct TShortCutSetting {
    keys::TShortCut shortCut;
    std::string handler;
    int line = 0;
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
    // Read, as stored layouts carry it, and nothing follows from it: it
    // orders a form's create and destroy events, which this layer does not
    // have.
    bool oldCreateOrder = false;
    int pixelsPerInch = 96;
    int textHeight = 13;
    std::string onActivate;
    int onActivateLine = 0;
    std::vector<TShortCutSetting> shortCuts; // in the section's order
    // In creation order, each as its class's settings (ControlClasses.h).
    std::vector<std::unique_ptr<TControlSettings>> controls;
};

// The typed layout of text; see above for what is an error.
[[nodiscard]] TFormLayout ParseFormLayout(std::string_view text);

// The controls that can take the focus, in tab order: by TabOrder, then the
// rest in creation order. Labels and controls with TabStop False are left out.
[[nodiscard]] std::vector<const TControlSettings*> TabSequence(const TFormLayout& layout);

// Checks that every handler named in the layout, for any event of any class,
// is among the bindings' handlers and every AccessibleLabel names a label; an
// ELayoutError naming the line otherwise.
void CheckBindings(const TFormLayout& layout, const TFormBindings& bindings);

} // namespace kelvora::layout
