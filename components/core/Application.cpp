// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The shared half of TApplication, the same on every toolkit: how an event
// handler runs and what happens to an exception that escapes it, and which
// form is the main one.
#include <memory>
#include <stdexcept>
#include <utility>

#include "components/Forms.h"

namespace kelvora {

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
