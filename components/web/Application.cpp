// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TApplication on the page. There is no message loop to run: Run shows the
// main form and returns, and the browser's own loop raises the events from
// then on (main returns, the runtime stays). The error box is a modal
// <dialog>, shown without waiting for it: the page's events go on as the
// desktop's loop does behind a message box.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "components/Forms.h"
#include "components/core/Title.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

TApplication theApplication;

// clang-format off
EM_JS(char*, PageScriptName, (int* length), { return Module.kv.ToUtf8(Module.kv.ScriptPath(), length); });
// clang-format on

// The error box: the title, an error icon, the message and an OK button.
// The icon is decoration: the alert dialog's role says what the box is.
// The focus goes back where it was when the box closes.
// clang-format off
EM_JS(void, PageShowError,
    (const char* title, int titleLength, const char* message, int messageLength), {
        const kv = Module.kv;
        const previous = document.activeElement;
        const box = document.createElement('dialog');
        box.className = 'kv-error';
        box.setAttribute('role', 'alertdialog');
        const heading = document.createElement('h2');
        heading.id = 'kv-error-title-' + kv.elements.length;
        heading.textContent = kv.FromUtf8(title, titleLength);
        const text = document.createElement('p');
        text.id = heading.id + '-text';
        text.textContent = kv.FromUtf8(message, messageLength);
        box.setAttribute('aria-labelledby', heading.id);
        box.setAttribute('aria-describedby', text.id);
        const icon = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
        icon.setAttribute('class', 'kv-error-icon');
        icon.setAttribute('viewBox', '0 0 32 32');
        icon.setAttribute('aria-hidden', 'true');
        icon.innerHTML = '<circle cx="16" cy="16" r="15" fill="#d32f2f"/>'
            + '<path d="M10 10l12 12M22 10L10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>';
        const body = document.createElement('div');
        body.className = 'kv-error-body';
        body.append(icon, text);
        const form = document.createElement('form');
        form.method = 'dialog';
        const ok = document.createElement('button');
        ok.textContent = 'OK';
        ok.autofocus = true;
        form.append(ok);
        box.append(heading, body, form);
        box.addEventListener(
            'close', () => {
                box.remove();
                if (previous && previous.isConnected && previous.focus) {
                    previous.focus();
                }
            });
        document.body.appendChild(box);
        box.showModal();
    });
// clang-format on

// clang-format off
EM_JS(void, PageShowStartupFailure, (const char* description, int length), {
    const box = document.createElement('div');
        box.setAttribute('role', 'alert');
    box.className = 'kv-startup-error';
    const heading = document.createElement('h1');
    heading.textContent = 'Application Error';
    const text = document.createElement('p');
    text.textContent = Module.kv.FromUtf8(description, length);
    box.append(heading, text);
    document.body.appendChild(box);
});
// clang-format on

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
}

TApplication::~TApplication() = default;

void TApplication::Initialize() { }

void TApplication::Run()
{
    if (impl_->terminated || forms_.empty()) {
        return;
    }
    web::WebForm(*forms_.front()).Show();
}

void TApplication::Terminate()
{
    impl_->terminated = true;
}

std::string TApplication::Title() const
{
    if (impl_->title.empty()) {
        int length = 0;
        char* script = PageScriptName(&length);
        impl_->title = rules::ApplicationTitle(web::TakeText(script, length));
    }
    return impl_->title;
}

void TApplication::ShowException(const std::exception& error)
{
    const std::string title = Title();
    const std::string message = rules::WithFullStop(error.what());
    PageShowError(title.data(), static_cast<int>(title.size()), message.data(),
        static_cast<int>(message.size()));
}

void TApplication::FailStartup(const std::string& description)
{
    std::fprintf(stderr, "Application Error\n%s\n", description.c_str());
    std::fflush(stderr);
    PageShowStartupFailure(description.data(), static_cast<int>(description.size()));
    emscripten_force_exit(1);
}

} // namespace kelvora
