// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TMemo over a multi-line EDIT control. The EDIT control keeps its line
// breaks as CR LF, which is what Lines and the layer's texts use, so memo
// text crosses unchanged apart from its normalisation.
//
// A text set from outside may hold line breaks of other forms. The control
// ends a line at CR LF, and at CR CR LF (the soft line break of
// EM_FMTLINES) once; Wine's also at a lone LF, Windows' not by default; a
// lone CR ends none. So the control is asked where its text ends a line,
// and the text read from it has its soft line breaks as the one CR LF that
// the control draws.
#include <string>

#include "components/core/ControlImpl.h"
#include "components/core/LineBreaks.h"
#include "components/core/SingleLine.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace win32 {
namespace {

// What Lines.Add knows of the text as its last append left it, so that an
// append need not read the whole text again (lines < 0: nothing known).
// Every other change to the text forgets it: the control's EN_CHANGE
// (typing, a paste, an undo, EM_REPLACESEL from anywhere) and WM_SETTEXT,
// for which a multi-line EDIT sends none, both seen by the layer whatever
// process they come from; appending_ is set while Add makes its own change.
struct TKnownText {
    int lines = -1;
    int length = 0; // UTF-16 code units
    char lastChar = '\0'; // rules::LineToAppendAfter's view of the end
    // The text ends with a lone CR or LF, which the count of lines takes
    // for a line break whether or not the control draws one.
    bool endsWithLoneBreak = false;
};

// text with each CR CR LF, the control's soft line break, as the one CR LF
// that the control draws for it.
std::wstring WithoutSoftBreaks(std::wstring text)
{
    for (std::size_t at = text.find(L"\r\r\n"); at != std::wstring::npos;
         at = text.find(L"\r\r\n", at + 1)) {
        text.erase(at, 1);
    }
    return text;
}

// What Lines.Add needs to know of a memo's text, read from the text itself
// and, where it ends, from the control: the text ends a line when the
// control's last line starts after it.
TKnownText ReadKnownText(HWND memo)
{
    const std::wstring text = WithoutSoftBreaks(win32::WindowText(memo));
    const auto length = GetWindowTextLengthW(memo);
    const LRESULT lastLine = SendMessageW(memo, EM_GETLINECOUNT, 0, 0) - 1;
    const bool endsLine = length > 0
        && SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(lastLine), 0) == length;
    const bool endsWithCrLf = text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0;
    const bool endsWithBreak = !text.empty() && (text.back() == L'\n' || text.back() == L'\r');
    return { rules::LineCount(win32::Utf8(text)), static_cast<int>(length),
        length == 0 ? '\0' : (endsLine ? '\n' : 'x'), endsWithBreak && !endsWithCrLf };
}

class TWinMemo final : public TWindowControl<TMemo::Impl> {
public:
    [[nodiscard]] std::string Text() const override
    {
        return rules::LineBreaksToCrLf(Utf8Nfc(WithoutSoftBreaks(WindowText(handle))));
    }

    int Add(std::string_view text) override;

    void Clear() override
    {
        SetWindowTextW(handle, L"");
        SendMessageW(handle, EM_SETMODIFY, FALSE, 0);
        known_ = { 0, 0, '\0', false };
    }

    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_SETTEXT:
        case EM_SETHANDLE:
            // The text replaced: what Lines.Add knew of it is gone.
            known_.lines = -1;
            return false;
        case WM_LBUTTONDBLCLK:
            // The memo selects the word first; OnDblClick comes after.
            result = DefSubclassProc(handle, message, wParam, lParam);
            DoubleClicked();
            return true;
        default:
            return false;
        }
    }

    bool Notified(WORD code) override
    {
        if (code != EN_CHANGE) {
            return false;
        }
        if (!appending_) {
            known_.lines = -1;
        }
        return true;
    }

private:
    TKnownText known_;
    bool appending_ = false;
};

int TWinMemo::Add(std::string_view text)
{
    HWND memo = handle;
    TKnownText& known = known_;
    // Read the text only when something else changed it since the last
    // append (which forgets what was known, see TKnownText); appending then
    // costs the same however long the memo is.
    const int length = GetWindowTextLengthW(memo);
    if (known.lines < 0 || length != known.length || SendMessageW(memo, EM_GETMODIFY, 0, 0) != 0) {
        known = ReadKnownText(memo);
    }
    // The new line's index is the number of lines before it, whether or not
    // the last of them ended with a line break.
    const int index = known.lines;
    const std::string appended = rules::LineToAppendAfter(known.lastChar, text);
    const std::wstring wide = win32::Utf16(appended);
    // The selection collapses to the end first; the caret ends after the
    // added text. The EDIT control replaces the selection without a limit
    // check of its own once EM_SETLIMITTEXT has lifted the default one.
    const auto end = static_cast<WPARAM>(length);
    SendMessageW(memo, EM_SETSEL, end, static_cast<LPARAM>(end));
    appending_ = true;
    SendMessageW(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    appending_ = false;
    SendMessageW(memo, EM_SCROLLCARET, 0, 0);
    SendMessageW(memo, EM_SETMODIFY, FALSE, 0);
    // A screen reader does not read what is inserted into a control that
    // does not have the focus, as the results box does not when a click or
    // Enter computes: the new line is announced.
    if (!WinForm(Owner().Parent()).activating) {
        AnnounceNewText(memo, Utf16(text));
    }

    // Counted on from the appended text alone; a line with line breaks of
    // its own (which might join a CR before it into one CR LF), an append
    // after a lone CR or LF and one that the control cut short are counted
    // afresh by the next append.
    const bool plainLine = rules::SingleLineText(text).size() == text.size();
    const int lengthAfter = length + static_cast<int>(wide.size());
    if (plainLine && !known.endsWithLoneBreak && GetWindowTextLengthW(memo) == lengthAfter) {
        known.lines += rules::LineCount(appended) - (known.lastChar == 'x' ? 1 : 0);
        known.length = lengthAfter;
        known.lastChar = appended.back() == '\n' ? '\n' : 'x';
    } else {
        known.lines = -1;
    }
    return index;
}

} // namespace
} // namespace win32

std::unique_ptr<TMemo::Impl> TMemo::Impl::New(
    TForm::Impl& form, const layout::TMemoSettings& settings, const rules::TBounds& bounds)
{
    auto memo = std::make_unique<win32::TWinMemo>();
    win32::TControlWindow window;
    // WantReturns is this layer's rule (the control never sees an Enter that
    // it must not take); ES_WANTRETURN keeps a dialog manager, should one
    // ever see the memo, from taking Enter away.
    window.style = ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!settings.wordWrap) {
        window.style |= ES_AUTOHSCROLL;
    }
    const bool vertical = settings.scrollBars == layout::TScrollStyle::Vertical
        || settings.scrollBars == layout::TScrollStyle::Both;
    const bool horizontal = settings.scrollBars == layout::TScrollStyle::Horizontal
        || settings.scrollBars == layout::TScrollStyle::Both;
    if (vertical) {
        window.style |= WS_VSCROLL;
    }
    if (horizontal) {
        window.style |= WS_HSCROLL;
    }
    win32::WinForm(form.owner).CreateEditWindow(*memo, settings, bounds, window);
    return memo;
}

} // namespace kelvora
