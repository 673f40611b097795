// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit over a single-line EDIT control: its text kept to one line and to
// the box's length limit however it is set or pasted, its height following
// the font where it sizes itself.
#include <cwchar>
#include <string>
#include <string_view>

#include "components/core/ControlImpl.h"
#include "components/core/SingleLine.h"
#include "components/win32/Dpi.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace win32 {
namespace {

// The start of text that fits into room UTF-16 code units, without the
// first half of a surrogate pair whose second half does not fit.
std::wstring_view Fitting(std::wstring_view text, std::size_t room)
{
    if (text.size() <= room) {
        return text;
    }
    if (room > 0 && IS_HIGH_SURROGATE(text[room - 1])) {
        --room;
    }
    return text.substr(0, room);
}

// How many code units a text that enters edit by message may have: for
// WM_SETTEXT the limit, for EM_REPLACESEL what the limit leaves beside the
// text outside the selection.
std::size_t RoomFor(HWND edit, UINT message)
{
    const auto limit = static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
    if (message != EM_REPLACESEL) {
        return limit;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::size_t kept
        = static_cast<std::size_t>(GetWindowTextLengthW(edit)) - (end > start ? end - start : 0);
    return kept < limit ? limit - kept : 0;
}

// WM_PASTE into an edit box: the clipboard's text replaces the selection by
// EM_REPLACESEL, as one step to undo, so that the box's own handling of
// that message cuts it at its first line break (rules::SingleLineText) and
// to the length limit like any text that enters the box. Nothing happens
// when the box is read-only or the clipboard has no text.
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

class TWinEdit final : public TWindowControl<TEdit::Impl> {
public:
    [[nodiscard]] std::string Text() const override { return Utf8Nfc(WindowText(handle)); }

    void SetText(std::string_view text) override
    {
        // Message cuts the text at its first line break and to the limit.
        SetWindowTextW(handle, Utf16(text).c_str());
    }

    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case WM_KEYDOWN:
            // Shift+Insert pastes; Wine's EDIT control does it without
            // WM_PASTE, which would bypass the paste below.
            if (wParam != VK_INSERT || ModifiersOf(false) != ssShift) {
                return false;
            }
            SendMessageW(handle, WM_PASTE, 0, 0);
            result = 0;
            return true;
        case WM_SETTEXT:
        case EM_REPLACESEL: {
            // Every text that enters the box comes this way, from this
            // process or another (an automation client's set value), a
            // paste's included: the one-line rule and the length limit are
            // applied here, once, before the control sees the text. The
            // control itself would let WM_SETTEXT past its limit.
            if (lParam == 0) {
                return false;
            }
            const std::wstring_view text(reinterpret_cast<const wchar_t*>(lParam));
            const std::wstring kept(Fitting(rules::SingleLineText(text), RoomFor(handle, message)));
            if (kept.size() == text.size()) {
                return false;
            }
            result
                = DefSubclassProc(handle, message, wParam, reinterpret_cast<LPARAM>(kept.c_str()));
            return true;
        }
        case WM_PASTE:
            PasteFirstLine(handle);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    [[nodiscard]] RECT Fit(const layout::TControlSettings& settings, const rules::TBounds& bounds,
        const std::wstring& text, const TWinForm& form) const override
    {
        RECT place = TWindowControl::Fit(settings, bounds, text, form);
        if (layout::As<layout::TEditSettings>(settings).autoSize) {
            // The height follows the font: a line of text and the sunken
            // border's margins.
            place.bottom = place.top + form.fontLineHeight
                + 8 * SystemMetric(SM_CYBORDER, form.pixelsPerInch);
        }
        return place;
    }
};

} // namespace
} // namespace win32

std::unique_ptr<TEdit::Impl> TEdit::Impl::New(
    TForm::Impl& form, const layout::TEditSettings& settings, const rules::TBounds& bounds)
{
    auto edit = std::make_unique<win32::TWinEdit>();
    win32::TControlWindow window;
    window.style = ES_LEFT | ES_AUTOHSCROLL;
    // Created with its text, which no WM_SETTEXT brings: cut here.
    window.text = win32::Utf16(rules::SingleLineText(std::string_view(settings.text)));
    window.text.resize(win32::Fitting(
        window.text, static_cast<std::size_t>(rules::EditLengthLimit(settings.maxLength)))
                           .size());
    win32::WinForm(form.owner).CreateEditWindow(*edit, settings, bounds, window);
    return edit;
}

} // namespace kelvora
