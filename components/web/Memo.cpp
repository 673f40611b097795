// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TMemo over <textarea>. The element keeps its line breaks as LF; the layer
// gives them as CR LF. A double click is the browser's first (it selects a
// word), then OnDblClick. A memo with AccessibleLive has a polite live
// region beside it, hidden from sight, to which Lines.Add appends each line:
// a screen reader reads out a region's new text, never a text box's.
#include <emscripten.h>

#include <string_view>

#include "components/core/FormLayout.h"
#include "components/core/LineBreaks.h"
#include "components/web/WebImpl.h"

namespace kelvora {
namespace {

// clang-format off
EM_JS(int, PageMemoCreate, (bool readOnly, bool wordWrap, int scrollBars), {
    const memo = document.createElement('textarea');
    memo.readOnly = readOnly;
    memo.spellcheck = false;
    if (!wordWrap) {
        memo.wrap = 'off';
    }
    // ScrollBars: none, horizontal, vertical, both; without a bar the
    // text still scrolls with the caret and the wheel.
    memo.style.overflowX = scrollBars == 1 || scrollBars == 3 ? 'scroll' : 'auto';
    memo.style.overflowY = scrollBars == 2 || scrollBars == 3 ? 'scroll' : 'auto';
    return Module.kv.Add(memo);
});
// clang-format on

// clang-format off
EM_JS(void, PageMemoListen, (int element, const TMemo::Impl* impl), {
    Module.kv.Get(element).addEventListener(
        'dblclick', event => { if (event.button == 0) { _KelvoraWebMemoDoubleClick(impl); } });
});
// clang-format on

// clang-format off
EM_JS(int, PageMemoLive, (int form), {
    const log = document.createElement('div');
    log.className = 'kv-live kv-visually-hidden';
    log.setAttribute('role', 'log');
    log.setAttribute('aria-live', 'polite');
    Module.kv.Get(form).appendChild(log);
    return Module.kv.Add(log);
});
// clang-format on

// The lines that a live region keeps: enough for what was just announced.
constexpr int liveLinesKept = 10;

// clang-format off
EM_JS(void, PageLiveAdd, (int log, const char* text, int length, int kept), {
    const region = Module.kv.Get(log);
    const line = document.createElement('p');
    line.textContent = Module.kv.FromUtf8(text, length);
    region.appendChild(line);
    while (region.childElementCount > kept) {
        region.firstElementChild.remove();
    }
});
// clang-format on

// clang-format off
EM_JS(void, PageLiveClear, (int log), { Module.kv.Get(log).replaceChildren(); });
// clang-format on

// The memo's last character (0 when empty) and how many line breaks it has.
// clang-format off
EM_JS(int, PageMemoLast, (int element, int* lineBreaks), {
    const text = Module.kv.Get(element).value;
    let count = 0;
    for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        ++count;
    }
    HEAP32[lineBreaks >> 2] = count;
    return text.length ? text.charCodeAt(text.length - 1) : 0;
});
// clang-format on

// Appends at the very end with the selection collapsed after the text, and
// shows the end from the next frame on: reading scrollHeight here would lay
// the page out for every line, and on the first activation before the page
// was ever laid out. Lines added within one frame scroll once.
// clang-format off
EM_JS(void, PageMemoAppend, (int element, const char* text, int length), {
    const memo = Module.kv.Get(element);
    const end = memo.value.length;
    memo.setRangeText(Module.kv.FromUtf8(text, length), end, end, 'end');
    if (!memo.kvScrollPending) {
        memo.kvScrollPending = true;
        requestAnimationFrame(() => {
            memo.kvScrollPending = false;
            memo.scrollTop = memo.scrollHeight;
        });
    }
});
// clang-format on

// clang-format off
EM_JS(void, PageMemoClear, (int element), { Module.kv.Get(element).value = ""; });
// clang-format on

class TWebMemo final : public web::TElementControl<TMemo::Impl> {
public:
    TWebMemo(int element, int liveRegion)
        : TElementControl(element)
        , live_(liveRegion)
    {
    }
    ~TWebMemo() override { web::RemoveElement(live_); }

    [[nodiscard]] std::string Text() const override
    {
        return rules::LineBreaksToCrLf(web::ElementValue(Element()));
    }

    int Add(std::string_view line) override
    {
        int lineBreaks = 0;
        const int last = PageMemoLast(Element(), &lineBreaks);
        // Only whether the last character is a line break matters.
        const char lastChar = last == 0 ? '\0' : last == '\n' ? '\n' : 'x';
        const std::string appended
            = rules::LineBreaksToLf(rules::LineToAppendAfter(lastChar, line));
        PageMemoAppend(Element(), appended.data(), static_cast<int>(appended.size()));
        if (live_ != 0) {
            PageLiveAdd(live_, line.data(), static_cast<int>(line.size()), liveLinesKept);
        }
        return lastChar == 'x' ? lineBreaks + 1 : lineBreaks;
    }

    void Clear() override
    {
        PageMemoClear(Element());
        if (live_ != 0) {
            PageLiveClear(live_);
        }
    }

private:
    int live_; // the live region, 0 for none
};

} // namespace

std::unique_ptr<TMemo::Impl> TMemo::Impl::New(
    TForm::Impl& form, const layout::TMemoSettings& settings, const rules::TBounds& bounds)
{
    const int element = PageMemoCreate(
        settings.readOnly, settings.wordWrap, static_cast<int>(settings.scrollBars));
    auto memo = std::make_unique<TWebMemo>(
        element, settings.accessibleLive ? PageMemoLive(web::WebForm(form).element) : 0);
    PageMemoListen(memo->Element(), memo.get());
    web::AddToForm(form, memo->Element(), settings, bounds, *memo);
    return memo;
}

} // namespace kelvora

extern "C" {

EMSCRIPTEN_KEEPALIVE void KelvoraWebMemoDoubleClick(const kelvora::TMemo::Impl* memo)
{
    memo->DoubleClicked();
}

} // extern "C"
