// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TEdit over a single-line EDIT control: its text kept to one line however
// it is set or pasted, its height following the font where it sizes itself.
#include <cwchar>
#include <string>

#include "components/core/ControlImpl.h"
#include "components/core/SingleLine.h"
#include "components/win32/Dpi.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace win32 {
namespace {

// WM_PASTE into an edit box: the clipboard's text up to its first CR or LF
// (rules::SingleLineText) replaces the selection, as one step to undo.
// Nothing happens when the box is read-only or the clipboard has no text.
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
            line = rules::SingleLineText(std::wstring_view(text, wcsnlen(text, size)));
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
        // The single-line EDIT control would keep a line break that it is
        // set to.
        const std::wstring wide = Utf16(text);
        const std::wstring line(rules::SingleLineText(std::wstring_view(wide)));
        SetWindowTextW(handle, line.c_str());
    }

    bool Message(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& result) override
    {
        if (message != WM_PASTE) {
            return false;
        }
        PasteFirstLine(handle);
        result = 0;
        return true;
    }

    [[nodiscard]] RECT Fit(const layout::TControlSettings& settings, const rules::TBounds& bounds,
        const std::wstring& text, const TWinForm& form) const override
    {
        RECT place = TWindowControl::Fit(settings, bounds, text, form);
        if (settings.autoSize) {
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
    TForm::Impl& form, const layout::TControlSettings& settings, const rules::TBounds& bounds)
{
    auto edit = std::make_unique<win32::TWinEdit>();
    win32::TControlWindow window;
    window.className = L"EDIT";
    window.style = ES_LEFT | ES_AUTOHSCROLL;
    if (settings.readOnly) {
        window.style |= ES_READONLY;
    }
    if (!settings.hideSelection) {
        window.style |= ES_NOHIDESEL;
    }
    window.exStyle = WS_EX_CLIENTEDGE;
    window.text = win32::Utf16(settings.text);
    win32::WinForm(form.owner).CreateControlWindow(*edit, settings, bounds, window);
    // 0: no limit of the program's own. The EDIT control's default would
    // stop typing at 30,000 characters.
    SendMessageW(edit->handle, EM_SETLIMITTEXT, static_cast<WPARAM>(settings.maxLength), 0);
    return edit;
}

} // namespace kelvora
