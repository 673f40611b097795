// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The toolkit's side of the application object, TApplication::Impl: the
// primitives over which the shared half of TApplication (core/Application.cpp)
// writes every public member once, as the controls' are (ControlImpl.h).
//
// A toolkit derives its own in its Application.cpp and makes it in
// NewApplicationImpl. It performs native calls and decides nothing: when the
// loop runs and what ends it, the title, what an error report says and how
// a failed start ends are the shared half's. Only the layer's own code
// includes this.
#pragma once

#include <memory>
#include <string>

#include "components/Forms.h"

namespace kelvora {

struct TApplication::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    virtual ~Impl() = default;

    // Makes the toolkit ready for windows, once; called by Initialize, Run
    // and the first form. Nothing where the toolkit needs no start.
    virtual void EnsureToolkit() { }
    // The path of the running program, from which the title comes.
    [[nodiscard]] virtual std::string ExecutablePath() const = 0;
    // Shows the main form at the program's start, as the starting process
    // asked, with the focus in it.
    virtual void ShowMainForm(TForm& form) = 0;
    // Fetches and dispatches messages until EndMessageLoop; true then.
    // False at once where the toolkit has no loop of its own (the page,
    // whose events go on after Run returns).
    virtual bool RunMessageLoop() = 0;
    // Makes RunMessageLoop return once it next looks for a message.
    virtual void EndMessageLoop() = 0;
    // Called once the forms are gone after the loop ended.
    virtual void FormsDestroyed() { }
    // Whether the forms that remain at the process's end are left to the
    // system rather than destroyed (a toolkit still running, whose own
    // globals may be gone by then).
    [[nodiscard]] virtual bool LeavesFormsAtExit() const { return false; }
    // The error box: caption, text, an error icon and an OK button, over the
    // active window; returns once it is closed, or on the page once shown.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    // Shows the "Application Error" box with description after a failed
    // start, where the toolkit can, and ends the process with exit code 1.
    [[noreturn]] virtual void EndAfterStartupFailure(const std::string& description) = 0;
};

// Makes the toolkit's side of the application; each toolkit defines it.
[[nodiscard]] std::unique_ptr<TApplication::Impl> NewApplicationImpl();

// Writes "Application Error" and description to standard error, where a
// starting process that reads it finds the reason (a program of the Windows
// GUI subsystem has no console of its own).
void ReportStartupFailureOnStandardError(const std::string& description);

} // namespace kelvora
