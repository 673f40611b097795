// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TApplication's primitives on the page. There is no message loop to run: Run shows the
// main form and returns, and the browser's own loop raises the events from
// then on (main returns, the runtime stays). The error box is a modal
// <dialog>, shown without waiting for it: the page's events go on as the
// desktop's loop does behind a message box.
#include <emscripten.h>

#include <memory>
#include <string>

#include "components/Forms.h"
#include "components/core/ApplicationImpl.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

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

struct TWebApplication final : TApplication::Impl {
    [[nodiscard]] std::string ExecutablePath() const override
    {
        int length = 0;
        char* script = PageScriptName(&length);
        return web::TakeText(script, length);
    }
    void ShowMainForm(TForm& form) override { web::WebForm(form).Show(); }
    bool RunMessageLoop() override { return false; }
    void EndMessageLoop() override { }
    void ShowErrorBox(const std::string& caption, const std::string& text) override
    {
        PageShowError(caption.data(), static_cast<int>(caption.size()), text.data(),
            static_cast<int>(text.size()));
    }
    [[noreturn]] void EndAfterStartupFailure(const std::string& description) override
    {
        PageShowStartupFailure(description.data(), static_cast<int>(description.size()));
        emscripten_force_exit(1);
    }
};

} // namespace

std::unique_ptr<TApplication::Impl> NewApplicationImpl()
{
    return std::make_unique<TWebApplication>();
}

} // namespace kelvora
