// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The test driver in the browser: real, trusted input. Every key and mouse
// action is a request to the runner that serves the page
// (tests/run-in-chromium.mjs), which sends it back as the browser's own
// input over the DevTools protocol (Input.dispatchKeyEvent,
// Input.dispatchMouseEvent); events that the page made itself would be
// untrusted and get none of the browser's default actions (typing, Space on
// a button, selecting a word). The driver waits for each request with
// Asyncify, while the page goes on handling its events.
#include "components/TestDriver.h"

#include <emscripten.h>

#include <string>

#include "components/core/LineBreaks.h"
#include "components/web/WebImpl.h"

namespace kelvora::drive {
namespace {

// Sends the JSON array of DevTools input commands to the runner, waits for
// it to have dispatched them all, and lets the page's own tasks run.
// clang-format off
EM_ASYNC_JS(void, PageDrive, (const char* json, int length), {
    if (!window.kelvoraInput) {
        throw new Error('no runner: the test page must be opened by run-in-chromium.mjs');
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

// A key as the DevTools protocol describes it.
struct TKeyStroke {
    std::string key;
    std::string code;
    int virtualKey = 0;
    std::string text;
    int location = 0;
    // The editing command that the key gives, for a browser without the
    // desktop's key bindings (headless Chromium): "paste" for Ctrl+V.
    std::string command;
};

// DevTools' modifier bits: Alt 1, Ctrl 2, Meta 4, Shift 8.
int Modifiers(unsigned shift)
{
    return ((shift & ssAlt) != 0 ? 1 : 0) | ((shift & ssCtrl) != 0 ? 2 : 0)
        | ((shift & ssShift) != 0 ? 8 : 0);
}

// Key down and key up; a key with Ctrl or Alt held types nothing, as on a
// keyboard.
std::string KeyCommands(const TKeyStroke& stroke, int modifiers)
{
    const bool types = !stroke.text.empty() && (modifiers & 3) == 0;
    const std::string common = "\"key\":" + Json(stroke.key) + ",\"code\":" + Json(stroke.code)
        + ",\"windowsVirtualKeyCode\":" + std::to_string(stroke.virtualKey)
        + ",\"nativeVirtualKeyCode\":" + std::to_string(stroke.virtualKey) + ",\"location\":"
        + std::to_string(stroke.location) + ",\"modifiers\":" + std::to_string(modifiers);
    std::string down = R"({"method":"Input.dispatchKeyEvent","params":{"type":)";
    down += types ? "\"keyDown\"" : "\"rawKeyDown\"";
    down += "," + common;
    if (types) {
        down += ",\"text\":" + Json(stroke.text) + ",\"unmodifiedText\":" + Json(stroke.text);
    }
    if (!stroke.command.empty()) {
        down += ",\"commands\":[" + Json(stroke.command) + "]";
    }
    down += "}}";
    const std::string up
        = R"({"method":"Input.dispatchKeyEvent","params":{"type":"keyUp",)" + common + "}}";
    return down + "," + up;
}

TKeyStroke StrokeOf(TKey key)
{
    web::TWebKey named = web::WebKeyOf(key);
    return { named.name, named.code, named.keyCode, named.text, named.location, "" };
}

// The key that types one character: a US keyboard's for letters, digits
// and Space; any other character comes with its text alone, as an input
// method or a keyboard of another layout delivers it.
TKeyStroke StrokeOf(std::string_view character)
{
    if (character.size() == 1) {
        const char c = character.front();
        if (c >= 'a' && c <= 'z') {
            const char upper = static_cast<char>(c - 'a' + 'A');
            return { std::string(character), std::string("Key") + upper, upper,
                std::string(character), 0, "" };
        }
        if (c >= 'A' && c <= 'Z') {
            return { std::string(character), std::string("Key") + c, c, std::string(character), 0,
                "" };
        }
        if (c >= '0' && c <= '9') {
            return { std::string(character), std::string("Digit") + c, c, std::string(character), 0,
                "" };
        }
        if (c == ' ') {
            return StrokeOf(TKey::Space);
        }
    }
    return { std::string(character), "", 0, std::string(character), 0, "" };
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

std::string MouseCommand(const char* type, int x, int y, int clickCount)
{
    return std::string(R"({"method":"Input.dispatchMouseEvent","params":{"type":")") + type
        + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)
        + ",\"button\":\"left\",\"buttons\":" + (std::string(type) == "mousePressed" ? "1" : "0")
        + ",\"clickCount\":" + std::to_string(clickCount) + "}}";
}

std::string ClickCommands(int x, int y, int clickCount)
{
    return MouseCommand("mouseMoved", x, y, 0) + ","
        + MouseCommand("mousePressed", x, y, clickCount) + ","
        + MouseCommand("mouseReleased", x, y, clickCount);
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
    Drive(KeyCommands(StrokeOf(key), Modifiers(shift)));
}

void TypeText(TControl& control, std::string_view text)
{
    FocusFor(control);
    std::string commands;
    for (std::size_t at = 0; at < text.size();) {
        // One code point: a lead byte and its continuation bytes.
        std::size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
            ++end;
        }
        if (!commands.empty()) {
            commands += ",";
        }
        commands += KeyCommands(StrokeOf(text.substr(at, end - at)), 0);
        at = end;
    }
    if (!commands.empty()) {
        Drive(commands);
    }
}

void Paste(TControl& control, std::string_view text)
{
    FocusFor(control);
    // The runner writes the clipboard and presses Ctrl+V under one lock.
    Drive(R"({"method":"Kelvora.paste","params":{"text":)" + Json(text) + R"(,"keys":[)"
        + KeyCommands({ "v", "KeyV", 'V', "v", 0, "paste" }, Modifiers(ssCtrl)) + "]}}");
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
    Drive(ClickCommands(point[0], point[1], 1));
}

void DoubleClick(TControl& control)
{
    int point[2] = {};
    PageMousePoint(ElementOf(control), point);
    Drive(ClickCommands(point[0], point[1], 1) + "," + ClickCommands(point[0], point[1], 2));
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
    Drive(ClickCommands(ok[0], ok[1], 1));
    for (int waited = 0; waited < 5000 && PageErrorBoxOpen(); waited += 10) {
        emscripten_sleep(10);
    }
    ProcessEvents();
    return info;
}

} // namespace kelvora::drive
