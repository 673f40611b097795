// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of TApplication, the same on every toolkit: every public
// member, over the primitives of TApplication::Impl (ApplicationImpl.h):
// how the program runs and ends, its title, how an event handler runs and
// what happens to an exception that escapes it, and which form is the main
// one.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "components/Forms.h"
#include "components/core/ApplicationImpl.h"
#include "components/core/Title.h"

namespace kelvora {
namespace {

TApplication theApplication;

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication()
    : impl_(NewApplicationImpl())
{
}

TApplication::~TApplication()
{
    if (impl_->LeavesFormsAtExit()) {
        for (auto& form : forms_) {
            (void)form.release();
        }
    }
}

void TApplication::Initialize()
{
    impl_->EnsureToolkit();
}

void TApplication::Run()
{
    impl_->EnsureToolkit();
    if (terminated_ || forms_.empty()) {
        return;
    }
    impl_->ShowMainForm(*forms_.front());
    if (impl_->RunMessageLoop()) {
        // The loop has ended and the process ends right after: the forms and
        // their controls go now, while the toolkit is still whole.
        forms_.clear();
        impl_->FormsDestroyed();
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    impl_->EndMessageLoop();
}

std::string TApplication::Title() const
{
    if (title_.empty()) {
        title_ = rules::ApplicationTitle(impl_->ExecutablePath());
    }
    return title_;
}

void TApplication::ShowException(const std::exception& error)
{
    impl_->ShowErrorBox(Title(), rules::WithFullStop(error.what()));
}

void TApplication::FailStartup(const std::string& description)
{
    ReportStartupFailureOnStandardError(description);
    impl_->EndAfterStartupFailure(description);
    // Not reached: the compiler does not carry noreturn through a virtual
    // call.
    std::_Exit(1);
}

void ReportStartupFailureOnStandardError(const std::string& description)
{
    std::fprintf(stderr, "Application Error\n%s\n", description.c_str());
    std::fflush(stderr);
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler) {
        return;
    }
    // No exception may unwind into the toolkit's event loop: it is reported
    // here and the loop goes on. What the handler did before it threw stays.
    try {
        handler(sender);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::HandleException(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // The silent exception: ends the handler without a word.
    } catch (const std::exception& exception) {
        ShowException(exception);
    } catch (...) {
        ShowException(std::runtime_error("An exception of an unknown kind was raised"));
    }
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    forms_.push_back(std::move(form));
}

} // namespace kelvora
