// The controls over the standard Windows controls: TLabel over STATIC, TEdit
// over a single-line EDIT, TMemo over a multi-line EDIT, TButton over BUTTON.
// The EDIT control keeps its line breaks as CR LF, which is what Lines and
// the layer's texts use, so memo text crosses unchanged apart from its
// normalisation.
#include "components/Controls.h"

#include <string>

#include "components/core/Rules.h"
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

// The last character of a memo's text, '\0' when it is empty, read from the
// memo's last line alone (no copy of the whole text, nor its normalisation).
// The last line, wrapped or not, is empty exactly when the text is empty or
// ends with a line break.
char LastCharOf(HWND memo)
{
    if (GetWindowTextLengthW(memo) == 0) {
        return '\0';
    }
    const auto lastLine = static_cast<WPARAM>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0) - 1);
    const auto lineStart = SendMessageW(memo, EM_LINEINDEX, lastLine, 0);
    const auto length = SendMessageW(memo, EM_LINELENGTH, static_cast<WPARAM>(lineStart), 0);
    if (length <= 0) {
        return '\n';
    }
    // EM_GETLINE takes the buffer's size in its first word.
    std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
    line[0] = static_cast<wchar_t>(line.size());
    const auto copied
        = SendMessageW(memo, EM_GETLINE, lastLine, reinterpret_cast<LPARAM>(line.data()));
    if (copied <= 0) {
        return 'x';
    }
    const wchar_t last = line[static_cast<std::size_t>(copied) - 1];
    return last == L'\r' || last == L'\n' ? '\n' : 'x';
}

// The lines of a memo's raw text, by the rule of rules::LineCount.
int LineCountOf(HWND memo)
{
    const std::wstring text = win32::WindowText(memo);
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n'
            || (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n'))) {
            ++count;
        }
    }
    if (!text.empty() && text.back() != L'\n' && text.back() != L'\r') {
        ++count;
    }
    return count;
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
    SetWindowTextW(GetImpl().handle, win32::Utf16(text).c_str());
}

TStrings::TStrings(TControl::Impl& memo)
    : memo_(memo)
{
}

int TStrings::Add(std::string_view text)
{
    HWND memo = memo_.handle;
    const char lastChar = LastCharOf(memo);
    // The new line's index is the number of lines before it, whether or not
    // the last of them ended with a line break.
    const int linesBefore = LineCountOf(memo);
    const std::wstring appended = win32::Utf16(rules::LineToAppendAfter(lastChar, text));
    // The selection collapses to the end first; the caret ends after the
    // added text. The EDIT control replaces the selection without a limit
    // check of its own once EM_SETLIMITTEXT has lifted the default one.
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(memo));
    SendMessageW(memo, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(appended.c_str()));
    SendMessageW(memo, EM_SCROLLCARET, 0, 0);
    return linesBefore;
}

void TStrings::Clear()
{
    SetWindowTextW(memo_.handle, L"");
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

} // namespace kelvora
