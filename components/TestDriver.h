// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Drives a form's real controls the way a user would, for the window's
// behaviour tests. Each toolkit implements it with its own input simulation,
// so the same tests run against every implementation of the layer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/Forms.h"
#include "components/Keys.h"

namespace kelvora::drive {

// The layer's own keys and modifiers (Keys.h), by the names of the tests.
using kelvora::ssAlt;
using kelvora::ssCtrl;
using kelvora::ssNone;
using kelvora::ssShift;
using kelvora::TKey;
using kelvora::TShiftState;

struct TMessageBoxInfo {
    std::string caption;
    std::string text;
    bool errorIcon = false; // shows the error (critical) icon
    std::vector<std::string> buttons; // captions, accelerator marks removed
};

// Sets up the toolkit for tests (once per process) and creates the
// application object if there is none.
void InitTestApplication();

// Shows the form and waits until it is active and has the keyboard focus.
bool ShowAndWaitActive(TForm& form);
// Lets the toolkit handle the events that are waiting.
void ProcessEvents();

// Presses and releases key in control with the modifiers of shift held;
// Other names no key and is an std::invalid_argument.
void PressKey(TControl& control, TKey key, unsigned shift = ssNone);
// Types UTF-8 text into the control, character by character.
void TypeText(TControl& control, std::string_view text);
// Puts UTF-8 text on the clipboard as plain text and pastes it into the
// control with Ctrl+V, as a user would.
void Paste(TControl& control, std::string_view text);
// Paints at once whatever of the form waits to be painted, as the window
// system would between a user's inputs.
void PaintNow(TForm& form);
// A click of the left mouse button, and a double click (a click followed by
// the second press that makes it double). On a memo with text both land on
// its third character, else on the control's centre.
void Click(TControl& control);
void DoubleClick(TControl& control);

// The whole text of an edit box or memo (UTF-8, line breaks CR LF).
[[nodiscard]] std::string TextOf(const TControl& control);
// The selected text of an edit box or memo.
[[nodiscard]] std::string SelectedText(const TControl& control);
// The control that has the keyboard focus, or nullptr.
[[nodiscard]] TControl* FocusedControl(const TForm& form);

// Runs action, waits for the message box that it opens, closes it with its
// OK button and tells what it showed; nullopt when no box appeared.
std::optional<TMessageBoxInfo> CloseMessageBoxOpenedBy(const std::function<void()>& action);

} // namespace kelvora::drive
