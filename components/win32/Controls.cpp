// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The controls over the standard Windows controls: TLabel over STATIC, TEdit
// over a single-line EDIT, TMemo over a multi-line EDIT, TButton over BUTTON.
// The EDIT control keeps its line breaks as CR LF, which is what Lines and
// the layer's texts use, so memo text crosses unchanged apart from its
// normalisation.
#include "components/Controls.h"

#include <cwchar>
#include <string>

#include "components/core/Rules.h"
#include "components/core/SingleLine.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"
// After the Impl: TControl's constructor and destructor need it whole.
#include "components/core/ControlLifetime.h"

namespace kelvora {
namespace {

RECT RectInParent(HWND handle)
{
    RECT rect {};
    GetWindowRect(handle, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(handle), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// What Lines.Add needs to know of a memo's text, read from the text itself.
TControl::Impl::TKnownText ReadKnownText(HWND memo)
{
    const std::wstring text = win32::WindowText(memo);
    const bool endsWithBreak = !text.empty() && (text.back() == L'\n' || text.back() == L'\r');
    return { rules::LineCount(win32::Utf8(text)), static_cast<int>(text.size()),
        text.empty() ? '\0' : (endsWithBreak ? '\n' : 'x') };
}

} // namespace

int TControl::Left() const
{
    return static_cast<int>(RectInParent(impl_->handle).left);
}
int TControl::Top() const
{
    return static_cast<int>(RectInParent(impl_->handle).top);
}

int TControl::Width() const
{
    const RECT rect = RectInParent(impl_->handle);
    return static_cast<int>(rect.right - rect.left);
}

int TControl::Height() const
{
    const RECT rect = RectInParent(impl_->handle);
    return static_cast<int>(rect.bottom - rect.top);
}

bool TControl::Focused() const
{
    return GetFocus() == impl_->handle;
}
void TControl::SetFocus()
{
    ::SetFocus(impl_->handle);
}

std::string TLabel::Caption() const
{
    return win32::Utf8(win32::WindowText(GetImpl().handle));
}

std::string TEdit::Text() const
{
    return win32::Utf8Nfc(win32::WindowText(GetImpl().handle));
}

void TEdit::SetText(std::string_view text)
{
    // The box's subclass procedure cuts the text at its first line break.
    SetWindowTextW(GetImpl().handle, win32::Utf16(text).c_str());
}

TStrings::TStrings(TControl::Impl& memo)
    : memo_(memo)
{
}

int TStrings::Add(std::string_view text)
{
    HWND memo = memo_.handle;
    TControl::Impl::TKnownText& known = memo_.known;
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
    memo_.appending = true;
    SendMessageW(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    memo_.appending = false;
    SendMessageW(memo, EM_SCROLLCARET, 0, 0);
    SendMessageW(memo, EM_SETMODIFY, FALSE, 0);
    // A screen reader does not read what is inserted into a control that
    // does not have the focus, as the results box does not when a click or
    // Enter computes: the new line is announced.
    const auto* form = reinterpret_cast<const win32::TWinForm*>(
        GetWindowLongPtrW(GetParent(memo), GWLP_USERDATA));
    if (form != nullptr && !form->activating) {
        win32::AnnounceNewText(memo, win32::Utf16(text));
    }

    // Counted on from the appended text alone; a line with line breaks of
    // its own (which might join a CR before it into one CR LF) and an append
    // that the control cut short are counted afresh by the next append.
    const bool plainLine = rules::SingleLineText(text).size() == text.size();
    const int lengthAfter = length + static_cast<int>(wide.size());
    if (plainLine && GetWindowTextLengthW(memo) == lengthAfter) {
        known.lines += rules::LineCount(appended) - (known.lastChar == 'x' ? 1 : 0);
        known.length = lengthAfter;
        known.lastChar = appended.back() == '\n' ? '\n' : 'x';
    } else {
        known.lines = -1;
    }
    return index;
}

void TStrings::Clear()
{
    SetWindowTextW(memo_.handle, L"");
    SendMessageW(memo_.handle, EM_SETMODIFY, FALSE, 0);
    memo_.known = { 0, 0, '\0' };
}

std::string TStrings::Text() const
{
    return rules::LineBreaksToCrLf(win32::Utf8Nfc(win32::WindowText(memo_.handle)));
}

int TStrings::Count() const
{
    return rules::LineCount(Text());
}

std::string TButton::Caption() const
{
    return win32::Utf8(win32::WindowText(GetImpl().handle));
}

namespace win32 {

void PasteFirstLine(HWND edit)
{
    if ((GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0 || OpenClipboard(edit) == FALSE) {
        return;
    }
    std::wstring line;
    bool hasText = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            // Up to its NUL, but never past the memory that holds it.
            const std::size_t size = GlobalSize(data) / sizeof(wchar_t);
            line.assign(text, wcsnlen(text, size));
            hasText = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (hasText) {
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

} // namespace win32
} // namespace kelvora
