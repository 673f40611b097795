// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TMemo over <textarea>. The element keeps its line breaks as LF; the layer
// gives them as CR LF. A double click is the browser's first (it selects a
// word), then OnDblClick. A memo with AccessibleLive has a polite live
// region after it (its markup, ClassHtml below), hidden from sight, to
// which Lines.Add appends each line: a screen reader reads out a region's
// new text, never a text box's.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "components/core/FormLayout.h"
#include "components/core/LineBreaks.h"
#include "components/web/FormHtml.h"
#include "components/web/WebImpl.h"

namespace kelvora::web {

namespace {

const char* ScrollBarOverflow(bool shown)
{
    return shown ? "scroll" : "auto";
}

} // namespace

// A <textarea>, followed by its live region where it has AccessibleLive.
template <>
std::string ClassHtml<layout::TMemoClass>(
    const TControlMarkup& markup, const layout::TMemoSettings& memo)
{
    // ScrollBars: without a bar the text still scrolls with the caret and
    // the wheel.
    const bool horizontal = memo.scrollBars == layout::TScrollStyle::Horizontal
        || memo.scrollBars == layout::TScrollStyle::Both;
    const bool vertical = memo.scrollBars == layout::TScrollStyle::Vertical
        || memo.scrollBars == layout::TScrollStyle::Both;
    const std::string style = markup.style + "; overflow-x: " + ScrollBarOverflow(horizontal)
        + "; overflow-y: " + ScrollBarOverflow(vertical);
    std::string html = "<textarea" + markup.id + markup.focus + markup.ClassAttribute()
        + " spellcheck=\"false\"";
    if (!memo.wordWrap) {
        html += " wrap=\"off\"";
    }
    if (memo.readOnly) {
        html += " readonly";
    }
    html += Attribute("style", style) + "></textarea>";
    if (memo.accessibleLive) {
        // Hidden from sight, after the box whose lines it reads out.
        html += "\n<div" + Attribute("id", memo.name + "-live")
            + " class=\"kv-live kv-visually-hidden\" role=\"log\" aria-live=\"polite\""
            + Attribute("aria-label", memo.accessibleName) + "></div>";
    }
    return html;
}

} // namespace kelvora::web

// The site's build-time markup (FormHtml.h) compiles only the markup above;
// the page's element and its events follow.
#ifndef KELVORA_WEB_MARKUP_ONLY

namespace kelvora {
namespace {

// What Lines.Add needs of the text, the layer keeps itself (TWebMemo): the
// page only says when the text changed without it, by the user's editing
// or a script's setting of the value, so that reading the whole text and
// counting its lines is left for then. kvLength is the text's length in
// UTF-16 code units while nothing else changed it.
// clang-format off
EM_JS(void, PageMemoListen, (int element, const TMemo::Impl* impl), {
    const memo = Module.kv.Get(element);
    memo.addEventListener(
        'dblclick', event => { if (event.button == 0) { _KelvoraWebMemoDoubleClick(impl); } });
    memo.kvLength = memo.value.length;
    memo.addEventListener('input', () => { memo.kvChanged = true; });
    const value = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value');
    Object.defineProperty(memo, 'value', {
        configurable: true,
        get() { return value.get.call(this); },
        set(text) {
            value.set.call(this, text);
            memo.kvChanged = true;
        },
    });
    memo.kvChanged = memo.kvLength > 0;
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

// Whether the text changed since the layer last appended to it or cleared
// it; the flag is cleared.
// clang-format off
EM_JS(bool, PageMemoChanged, (int element), {
    const memo = Module.kv.Get(element);
    const changed = memo.kvChanged;
    memo.kvChanged = false;
    return changed;
});
// clang-format on

// The memo's last character (0 when empty) and how many line breaks it has,
// read from the whole text: only once it changed without the layer.
// clang-format off
EM_JS(int, PageMemoLast, (int element, int* lineBreaks), {
    const memo = Module.kv.Get(element);
    const text = memo.value;
    let count = 0;
    for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        ++count;
    }
    HEAP32[lineBreaks >> 2] = count;
    memo.kvLength = text.length;
    return text.length ? text.charCodeAt(text.length - 1) : 0;
});
// clang-format on

// Appends at the very end with the selection collapsed after the text. The
// end stays in view only where the user was reading the box from its end
// when the first line of a frame came: a box that was empty shows the first
// line of what it was filled with (the meanings box, filled as the form
// activates). The scroll waits for the next frame: reading scrollHeight
// after the text has changed would lay the page out for every line.
// clang-format off
EM_JS(void, PageMemoAppend, (int element, const char* text, int length), {
    const memo = Module.kv.Get(element);
    if (!memo.kvScrollPending) {
        memo.kvScrollPending = true;
        const atEnd = memo.kvLength > 0
            && memo.scrollTop + memo.clientHeight >= memo.scrollHeight - 1;
        requestAnimationFrame(() => {
            memo.kvScrollPending = false;
            if (atEnd) {
                memo.scrollTop = memo.scrollHeight;
            }
        });
    }
    const appended = Module.kv.FromUtf8(text, length);
    const end = memo.kvLength;
    memo.setRangeText(appended, end, end, 'end');
    memo.kvLength = end + appended.length;
});
// clang-format on

// clang-format off
EM_JS(void, PageMemoClear, (int element), {
    const memo = Module.kv.Get(element);
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set.call(memo, "");
    memo.kvLength = 0;
    memo.kvChanged = false;
});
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
        if (PageMemoChanged(Element())) {
            const int last = PageMemoLast(Element(), &lineBreaks_);
            lastChar_ = last == 0 ? '\0' : last == '\n' ? '\n' : 'x';
        }
        const int index = lastChar_ == 'x' ? lineBreaks_ + 1 : lineBreaks_;
        const std::string appended
            = rules::LineBreaksToLf(rules::LineToAppendAfter(lastChar_, line));
        PageMemoAppend(Element(), appended.data(), static_cast<int>(appended.size()));
        lineBreaks_ += static_cast<int>(std::count(appended.begin(), appended.end(), '\n'));
        lastChar_ = appended.empty() ? lastChar_ : appended.back() == '\n' ? '\n' : 'x';
        if (live_ != 0) {
            PageLiveAdd(live_, line.data(), static_cast<int>(line.size()), liveLinesKept);
        }
        return index;
    }

    void Clear() override
    {
        PageMemoClear(Element());
        lastChar_ = '\0';
        lineBreaks_ = 0;
        if (live_ != 0) {
            PageLiveClear(live_);
        }
    }

private:
    int live_; // the live region, 0 for none
    // Of the text as the last Add or Clear left it: its last character, as
    // LineToAppendAfter takes it ('\0' empty, '\n', 'x' any other), and its
    // line breaks.
    char lastChar_ = '\0';
    int lineBreaks_ = 0;
};

} // namespace

std::unique_ptr<TMemo::Impl> TMemo::Impl::New(
    TForm::Impl& form, const layout::TMemoSettings& settings, const rules::TBounds& /*bounds*/)
{
    auto memo = std::make_unique<TWebMemo>(web::FormElement(form, settings.name),
        settings.accessibleLive ? web::FormElement(form, settings.name + "-live") : 0);
    PageMemoListen(memo->Element(), memo.get());
    web::SetElementImpl(memo->Element(), *memo);
    return memo;
}

} // namespace kelvora

extern "C" {

EMSCRIPTEN_KEEPALIVE void KelvoraWebMemoDoubleClick(const kelvora::TMemo::Impl* memo)
{
    memo->DoubleClicked();
}

} // extern "C"

#endif // KELVORA_WEB_MARKUP_ONLY
