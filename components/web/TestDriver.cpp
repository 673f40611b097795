// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The test driver in the browser: real, trusted input. Every key and mouse
// action is a request to the runner that serves the page
// (tests/run-in-browser.mjs), which sends it back as the browser's own
// input through puppeteer's keyboard and mouse, over the DevTools protocol
// in Chromium and WebDriver BiDi in Firefox; events that the page made
// itself would be untrusted and get none of the browser's default actions
// (typing, Space on a button, selecting a word). The driver waits for each
// request with Asyncify, while the page goes on handling its events.
#include "components/TestDriver.h"

#include <emscripten.h>

#include <string>

#include "components/core/LineBreaks.h"
#include "components/web/WebImpl.h"

namespace kelvora::drive {
namespace {

// Sends the JSON array of input requests to the runner (a key pressed, text
// typed, a click, a paste), waits for it to have dispatched them all, and
// lets the page's own tasks run.
// clang-format off
EM_ASYNC_JS(void, PageDrive, (const char* json, int length), {
    if (!window.kelvoraInput) {
        throw new Error('no runner: the test page must be opened by run-in-browser.mjs');
            }
    await window.kelvoraInput(JSON.parse(Module.kv.FromUtf8(json, length)));
    await new Promise(resolve => setTimeout(resolve, 0));
});
// clang-format on

// clang-format off
EM_ASYNC_JS(void, PageSleepFrame, (), {
    await new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0)));
    });
// clang-format on

// clang-format off
EM_JS(bool, PageFormActive, (int form), {
    const element = Module.kv.Get(form);
        return document.hasFocus() && element.contains(document.activeElement);
});
// clang-format on

// Where the mouse goes on a control, in the viewport's CSS pixels: the
// middle of a memo's third character when it has one, else the centre.
// The character is found in a copy of the memo's text laid out alike.
// clang-format off
EM_JS(void, PageMousePoint, (int element, int* point), {
    const control = Module.kv.Get(element);
        control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const box = control.getBoundingClientRect();
    let x = box.left + box.width / 2;
    let y = box.top + box.height / 2;
    if (control.tagName == 'TEXTAREA' && control.value.length > 0) {
        const style = getComputedStyle(control);
        const copy = document.createElement('div');
        for (const property of['boxSizing', 'width', 'font', 'letterSpacing', 'lineHeight',
                 'paddingTop', 'paddingLeft', 'paddingRight', 'borderTopWidth', 'borderLeftWidth',
                 'borderRightWidth', 'borderStyle', 'tabSize', 'textTransform', 'wordSpacing']) {
            copy.style[property] = style[property];
        }
        copy.style.position = 'absolute';
        copy.style.visibility = 'hidden';
        copy.style.whiteSpace = control.wrap == 'off' ? 'pre' : 'pre-wrap';
        copy.style.overflowWrap = 'break-word';
        const at = Math.min(2, control.value.length - 1);
        copy.textContent = control.value.slice(0, at);
        const character = document.createElement('span');
        character.textContent = control.value[at];
        copy.appendChild(character);
        document.body.appendChild(copy);
        x = box.left + character.offsetLeft + character.offsetWidth / 2 - control.scrollLeft;
        y = box.top + character.offsetTop + character.offsetHeight / 2 - control.scrollTop;
        copy.remove();
    }
    HEAP32[point >> 2] = Math.round(x);
    HEAP32[(point >> 2) + 1] = Math.round(y);
});
// clang-format on

// clang-format off
EM_JS(char*, PageSelectedText, (int element, int* length), {
    const control = Module.kv.Get(element);
    const text = control.selectionStart == null
        ? "" : control.value.substring(control.selectionStart, control.selectionEnd);
    return Module.kv.ToUtf8(text, length);
});
// clang-format on

// The error box that is open, read the way a user would; false when none.
// clang-format off
EM_JS(bool, PageErrorBox, (char** caption, int* captionLength, char** text, int* textLength,
                              bool* errorIcon, char** buttons, int* buttonsLength), {
    const boxes = document.querySelectorAll('dialog.kv-error[open]');
    if (boxes.length == 0) {
        return false;
    }
    const box = boxes[boxes.length - 1];
    const kv = Module.kv;
    HEAP32[caption >> 2] = kv.ToUtf8(box.querySelector('h2').textContent, captionLength);
    HEAP32[text >> 2] = kv.ToUtf8(box.querySelector('p').textContent, textLength);
    HEAP8[errorIcon] = box.querySelector('.kv-error-icon') ? 1 : 0;
    const captions = Array.from(box.querySelectorAll('button'), button => button.textContent);
    HEAP32[buttons >> 2] = kv.ToUtf8(captions.join('\n'), buttonsLength);
    return true;
});
// clang-format on

// clang-format off
EM_JS(bool, PageErrorBoxOpen, (), { return document.querySelector('dialog.kv-error[open]') != null; });
// clang-format on

// The centre of the OK button of the last open error box.
// clang-format off
EM_JS(void, PageErrorBoxOk, (int* point), {
    const boxes = document.querySelectorAll('dialog.kv-error[open]');
        const box = boxes[boxes.length - 1].querySelector('button').getBoundingClientRect();
    HEAP32[point >> 2] = Math.round(box.left + box.width / 2);
    HEAP32[(point >> 2) + 1] = Math.round(box.top + box.height / 2);
});
// clang-format on

std::string Json(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[byte >> 4U];
            quoted += hex[byte & 0xFU];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void Drive(const std::string& commands)
{
    const std::string json = "[" + commands + "]";
    PageDrive(json.data(), static_cast<int>(json.size()));
}

// The modifier keys held, by the names the runner presses them with.
std::string Modifiers(unsigned shift)
{
    std::string names;
    for (const auto& [bit, name] : { std::pair { ssShift, "\"Shift\"" },
             std::pair { ssCtrl, "\"Control\"" }, std::pair { ssAlt, "\"Alt\"" } }) {
        if ((shift & bit) != 0) {
            names += (names.empty() ? "" : ",") + std::string(name);
        }
    }
    return "[" + names + "]";
}

// A key pressed and released with the modifiers held, by its name on a US
// keyboard (its code: "KeyV", "NumpadEnter"); held Ctrl or Alt, it types
// nothing, as on a keyboard.
std::string KeyCommand(std::string_view key, unsigned shift)
{
    return R"({"press":)" + Json(key) + R"(,"modifiers":)" + Modifiers(shift) + "}";
}

// The key's code, as the runner presses it.
std::string KeyName(TKey key)
{
    return web::WebKeyOf(key).code;
}

int ElementOf(const TControl& control)
{
    return control.GetImpl().Native().element;
}

// Keys go to the focused element, as a user's do: the driver gives the
// control the focus first, as clicking into it would.
void FocusFor(TControl& control)
{
    if (!control.Focused()) {
        control.SetFocus();
    }
}

std::string ClickCommand(const int (&point)[2], int clickCount)
{
    return R"({"click":[)" + std::to_string(point[0]) + "," + std::to_string(point[1])
        + R"(],"count":)" + std::to_string(clickCount) + "}";
}

} // namespace

void InitTestApplication()
{
    Application->Initialize();
}

bool ShowAndWaitActive(TForm& form)
{
    web::WebForm(form).Show();
    for (int waited = 0; waited < 5000; waited += 10) {
        if (PageFormActive(web::WebForm(form).element)) {
            return true;
        }
        emscripten_sleep(10);
    }
    return false;
}

void ProcessEvents()
{
    emscripten_sleep(0);
}

void PressKey(TControl& control, TKey key, unsigned shift)
{
    FocusFor(control);
    Drive(KeyCommand(KeyName(key), shift));
}

void TypeText(TControl& control, std::string_view text)
{
    FocusFor(control);
    if (!text.empty()) {
        Drive(R"({"type":)" + Json(text) + "}");
    }
}

void Paste(TControl& control, std::string_view text)
{
    FocusFor(control);
    // The runner writes the clipboard and presses Ctrl+V under one lock.
    Drive(R"({"paste":)" + Json(text) + "}");
}

void PaintNow(TForm& /*form*/)
{
    // The browser paints by itself; this waits for its next frame.
    PageSleepFrame();
}

void Click(TControl& control)
{
    int point[2] = {};
    PageMousePoint(ElementOf(control), point);
    Drive(ClickCommand(point, 1));
}

void DoubleClick(TControl& control)
{
    int point[2] = {};
    PageMousePoint(ElementOf(control), point);
    Drive(ClickCommand(point, 2));
}

std::string SelectedText(const TControl& control)
{
    int length = 0;
    char* text = PageSelectedText(ElementOf(control), &length);
    return rules::LineBreaksToCrLf(web::TakeText(text, length));
}

TControl* FocusedControl(const TForm& form)
{
    return form.ActiveControl();
}

std::optional<TMessageBoxInfo> CloseMessageBoxOpenedBy(const std::function<void()>& action)
{
    action();
    ProcessEvents();
    char* caption = nullptr;
    char* text = nullptr;
    char* buttons = nullptr;
    int captionLength = 0;
    int textLength = 0;
    int buttonsLength = 0;
    bool errorIcon = false;
    if (!PageErrorBox(
            &caption, &captionLength, &text, &textLength, &errorIcon, &buttons, &buttonsLength)) {
        return std::nullopt;
    }
    TMessageBoxInfo info;
    info.caption = web::TakeText(caption, captionLength);
    info.text = web::TakeText(text, textLength);
    info.errorIcon = errorIcon;
    const std::string captions = web::TakeText(buttons, buttonsLength);
    for (std::size_t at = 0; at <= captions.size();) {
        const std::size_t end = std::min(captions.find('\n', at), captions.size());
        info.buttons.push_back(captions.substr(at, end - at));
        at = end + 1;
    }
    int ok[2] = {};
    PageErrorBoxOk(ok);
    Drive(ClickCommand(ok, 1));
    for (int waited = 0; waited < 5000 && PageErrorBoxOpen(); waited += 10) {
        emscripten_sleep(10);
    }
    ProcessEvents();
    return info;
}

} // namespace kelvora::drive
