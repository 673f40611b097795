// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TLabel over a STATIC control: plain text, no accelerator character, sized
// to its text where it sizes itself.
#include "components/core/ControlImpl.h"
#include "components/win32/Fonts.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace win32 {
namespace {

class TWinLabel final : public TWindowControl<TLabel::Impl> {
public:
    [[nodiscard]] std::string Caption() const override { return Utf8(WindowText(handle)); }

    [[nodiscard]] RECT Fit(const layout::TControlSettings& settings, const rules::TBounds& bounds,
        const std::wstring& text, const TWinForm& form) const override
    {
        RECT place = TWindowControl::Fit(settings, bounds, text, form);
        if (layout::As<layout::TLabelSettings>(settings).autoSize) {
            const TTextExtent extent = MeasureText(form.font, text);
            place.right = place.left + static_cast<int>(extent.size.cx);
            place.bottom = place.top + extent.lineHeight;
        }
        return place;
    }
};

} // namespace
} // namespace win32

std::unique_ptr<TLabel::Impl> TLabel::Impl::New(
    TForm::Impl& form, const layout::TLabelSettings& settings, const rules::TBounds& bounds)
{
    auto label = std::make_unique<win32::TWinLabel>();
    win32::TControlWindow window;
    window.className = L"STATIC";
    // No accelerator character: '&' is an ordinary character.
    window.style = SS_LEFT | SS_NOPREFIX;
    window.text = win32::Utf16(settings.caption);
    win32::WinForm(form.owner).CreateControlWindow(*label, settings, bounds, window);
    return label;
}

} // namespace kelvora
