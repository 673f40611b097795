// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TButton over a BUTTON control, drawn as the default push button where the
// layout says so; its clicks (BN_CLICKED, a left click or Space) raise
// OnClick.
#include "components/core/ControlImpl.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace win32 {
namespace {

class TWinButton final : public TWindowControl<TButton::Impl> {
public:
    [[nodiscard]] std::string Caption() const override { return Utf8(WindowText(handle)); }

    bool Notified(WORD code) override
    {
        if (code != BN_CLICKED) {
            return false;
        }
        Clicked();
        return true;
    }
};

} // namespace
} // namespace win32

std::unique_ptr<TButton::Impl> TButton::Impl::New(
    TForm::Impl& form, const layout::TButtonSettings& settings, const rules::TBounds& bounds)
{
    auto button = std::make_unique<win32::TWinButton>();
    win32::TControlWindow window;
    window.className = L"BUTTON";
    window.style = settings.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    window.text = win32::Utf16(settings.caption);
    win32::WinForm(form.owner).CreateControlWindow(*button, settings, bounds, window);
    return button;
}

} // namespace kelvora
