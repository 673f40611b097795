// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TForm over a top-level window whose controls sit at fixed positions in its
// client area: nothing moves or resizes them when the window changes size.
// This is the building and showing of the window, and its building again for
// a screen of another scale; its messages are handled in WindowProcs.cpp,
// its fonts made in Fonts.cpp.
//
// The layout's pixels are those of a 96 pixels-per-inch screen. On another
// screen the font is scaled by the ratio of pixels per inch, and the client
// area and every control by the ratio of the font's height there to the
// layout's TextHeight, so that the controls always fit. The outer size
// follows from the client area with the frame that the system draws at
// that scale. At 144 pixels per inch, say, MS Sans Serif is 20 pixels high,
// not 13; with a frame of 8 x 27 pixels at 96, the client area grows from
// 562 x 325 to 865 x 500, and the outer size from 570 x 352 to that plus
// the frame at 144.
#include "components/Forms.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "components/core/Centring.h"
#include "components/core/FormImpl.h"
#include "components/core/FormLayout.h"
#include "components/core/Scaling.h"
#include "components/core/SingleLine.h"
#include "components/win32/Dpi.h"
#include "components/win32/Fonts.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace {

// An icon of the program at side x side pixels; the system's application
// icon where the program has none (the test programs).
HICON LoadProgramIcon(int side)
{
    auto* icon = static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        icon = static_cast<HICON>(
            LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    }
    return icon;
}

void PlaceWindow(HWND window, const RECT& rect)
{
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

std::unique_ptr<TForm::Impl> NewFormImpl(TForm& form)
{
    return std::make_unique<win32::TWinForm>(form);
}

namespace win32 {

std::string TWinForm::Caption() const
{
    return handle != nullptr ? win32::Utf8(win32::WindowText(handle)) : std::string();
}

TControl* TWinForm::ActiveControl() const
{
    return ControlOf(GetFocus());
}

void TWinForm::RequestClose()
{
    if (handle != nullptr) {
        SendMessageW(handle, WM_CLOSE, 0, 0);
    }
}

void TWinForm::HideWindow()
{
    ShowWindow(handle, SW_HIDE);
}

TWinForm::~TWinForm()
{
    destroying = true;
    if (handle != nullptr) {
        DestroyWindow(handle); // destroys the controls' windows too
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
    for (HICON icon : { bigIcon, smallIcon }) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

TForm::Impl::TScreenText TWinForm::BuildWindow(const layout::TFormLayout& layout)
{
    InitialiseControls();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    background = GetSysColorBrush(SystemColorIndex(layout.color));
    const std::wstring className = Utf16(layout.className);
    RegisterFormClass(instance, className, background);

    // Created hidden at the design position, which decides the screen and
    // so the scale it is laid out for; centring happens at the first
    // showing.
    handle = CreateWindowExW(0, className.c_str(), Utf16(layout.caption).c_str(),
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, layout.left, layout.top, layout.width, layout.height,
        nullptr, nullptr, instance, this);
    if (handle == nullptr) {
        throw std::runtime_error(SystemErrorText(GetLastError()));
    }
    pixelsPerInch = PixelsPerInchOf(handle);
    const TScaledFont scaled = FontFor(pixelsPerInch);
    font = scaled.font;
    fontLineHeight = scaled.lineHeight;
    scalingTextHeight = scaled.scalingTextHeight;
    const SIZE outer = OuterSizeFor(ScaledClientSize(), pixelsPerInch);
    SetWindowPos(
        handle, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LoadIcons();
    return { static_cast<int>(pixelsPerInch), fontLineHeight };
}

RECT RectInParent(HWND handle)
{
    RECT rect {};
    GetWindowRect(handle, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(handle), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void TWinForm::CreateControlWindow(TNativeControl& control,
    const layout::TControlSettings& settings, const rules::TBounds& bounds, TControlWindow window)
{
    // A screen reader names an edit box, a memo too, after the static text
    // just before it in the z-order: a box named by AccessibleName gets a
    // hidden one of its own, created first so that the box follows it.
    if (settings.accessibleLabel.empty() && !settings.accessibleName.empty()) {
        control.nameHolder = CreateWindowExW(0, L"STATIC", Utf16(settings.accessibleName).c_str(),
            WS_CHILD | SS_LEFT | SS_NOPREFIX, bounds.left, bounds.top, 0, 0, handle, nullptr,
            GetModuleHandleW(nullptr), nullptr);
        if (control.nameHolder == nullptr) {
            throw std::runtime_error(SystemErrorText(GetLastError()));
        }
    }
    window.style |= WS_CHILD | WS_VISIBLE;
    if (layout::TakesFocus(settings.controlClass) && settings.tabStop) {
        window.style |= WS_TABSTOP;
    }
    const RECT place = control.Fit(settings, bounds, window.text, *this);
    control.handle = CreateWindowExW(window.exStyle, window.className, window.text.c_str(),
        window.style, place.left, place.top, place.right - place.left, place.bottom - place.top,
        handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
        GetModuleHandleW(nullptr), nullptr);
    if (control.handle == nullptr) {
        throw std::runtime_error(SystemErrorText(GetLastError()));
    }
    SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SubclassControl(control);
}

void TWinForm::CreateEditWindow(TNativeControl& control,
    const layout::TCustomEditSettings& settings, const rules::TBounds& bounds,
    TControlWindow window)
{
    window.className = L"EDIT";
    if (settings.readOnly) {
        window.style |= ES_READONLY;
    }
    if (!settings.hideSelection) {
        window.style |= ES_NOHIDESEL;
    }
    window.exStyle = WS_EX_CLIENTEDGE;
    const bool singleLine = (window.style & ES_MULTILINE) == 0;
    CreateControlWindow(control, settings, bounds, std::move(window));
    // An edit box holds its MaxLength, or the system's default for 0; a memo
    // of MaxLength 0 holds any length, where the EDIT control's own default
    // would stop it at 30,000 characters.
    const int limit = singleLine ? rules::EditLengthLimit(settings.maxLength) : settings.maxLength;
    SendMessageW(control.handle, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
}

void TWinForm::ControlsCreated()
{
    // Each box goes right after the static text that names it: the label
    // that its AccessibleLabel names, or its own hidden one.
    for (const auto& control : Controls()) {
        const TControl* label = owner.FindControl(control->Settings().accessibleLabel);
        const TNativeControl& native = control->GetImpl().Native();
        const HWND name = label != nullptr ? label->GetImpl().Native().handle : native.nameHolder;
        if (name != nullptr) {
            SetWindowPos(native.handle, name, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
}

void TWinForm::RestoreFocus()
{
    HWND target = nullptr;
    if (lastFocus != nullptr && IsWindow(lastFocus) != FALSE && IsChild(handle, lastFocus) != FALSE
        && IsWindowEnabled(lastFocus) != FALSE && IsWindowVisible(lastFocus) != FALSE) {
        target = lastFocus;
    } else if (const TControl* first = FirstInTabOrder(); first != nullptr) {
        target = first->GetImpl().Native().handle;
    }
    if (target != nullptr && GetFocus() != target) {
        ::SetFocus(target);
    }
}

TControl* TWinForm::ControlOf(HWND control) const
{
    if (control == nullptr) {
        return nullptr;
    }
    for (const auto& candidate : Controls()) {
        if (candidate->GetImpl().Native().handle == control) {
            return candidate.get();
        }
    }
    return nullptr;
}

void TWinForm::Show(int showCommand)
{
    if (!shownOnce) {
        shownOnce = true;
        // The first showing sets the restored place and the state in one
        // step, so that a window started maximised or minimised still comes
        // back to its centred place and size when restored.
        WINDOWPLACEMENT placement {};
        placement.length = sizeof(placement);
        GetWindowPlacement(handle, &placement);
        MONITORINFO monitor {};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &monitor);
        RECT frame {};
        GetWindowRect(handle, &frame);
        if (Layout().position == layout::TPosition::ScreenCenter) {
            // By the outer size as scaled, on the primary screen.
            const auto area = [](const RECT& rect) {
                return rules::TArea { static_cast<int>(rect.left), static_cast<int>(rect.top),
                    static_cast<int>(rect.right - rect.left),
                    static_cast<int>(rect.bottom - rect.top) };
            };
            const LONG width = frame.right - frame.left;
            const LONG height = frame.bottom - frame.top;
            const rules::TOrigin origin = rules::CentredPlace(area(monitor.rcMonitor),
                area(monitor.rcWork), static_cast<int>(width), static_cast<int>(height));
            frame = { origin.left, origin.top, origin.left + width, origin.top + height };
        }
        // The placement counts from the work area's corner, not the screen's.
        OffsetRect(&frame, monitor.rcMonitor.left - monitor.rcWork.left,
            monitor.rcMonitor.top - monitor.rcWork.top);
        placement.rcNormalPosition = frame;
        placement.showCmd = static_cast<UINT>(showCommand);
        placement.flags = 0;
        SetWindowPlacement(handle, &placement);
    } else {
        ShowWindow(handle, showCommand);
    }
    if (showCommand != SW_SHOWMINNOACTIVE) {
        SetForegroundWindow(handle);
    }
    UpdateWindow(handle);
}

SIZE TWinForm::SizeForScale(SIZE pending, UINT newPixelsPerInch) const
{
    // The client area that the window has, a user's resizing included,
    // grows or shrinks with the font.
    const SIZE frame = OuterSizeFor({ 0, 0 }, pixelsPerInch);
    const TScaledFont scaled = FontFor(newPixelsPerInch);
    DeleteObject(scaled.font);
    const auto scale = [&](LONG extent) {
        return static_cast<LONG>(rules::ScaledExtent(
            static_cast<int>(extent), scaled.scalingTextHeight, scalingTextHeight));
    };
    return OuterSizeFor(
        { scale(pending.cx - frame.cx), scale(pending.cy - frame.cy) }, newPixelsPerInch);
}

void TWinForm::ChangeScale(UINT newPixelsPerInch, const RECT& suggested)
{
    const TScaledFont scaled = FontFor(newPixelsPerInch);
    const HFONT previous = font;
    pixelsPerInch = newPixelsPerInch;
    font = scaled.font;
    fontLineHeight = scaled.lineHeight;
    scalingTextHeight = scaled.scalingTextHeight;
    // Every control again from the layout, at the new ratio.
    for (const auto& control : Controls()) {
        const layout::TControlSettings& settings = control->Settings();
        const rules::TBounds bounds = BoundsAt(settings, scalingTextHeight);
        const TNativeControl& native = control->GetImpl().Native();
        SendMessageW(native.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        PlaceWindow(native.handle, native.Fit(settings, bounds, WindowText(native.handle), *this));
    }
    DeleteObject(previous);
    LoadIcons();
    PlaceWindow(handle, suggested);
}

TWinForm::TScaledFont TWinForm::FontFor(UINT newPixelsPerInch) const
{
    const layout::TFormLayout& layout = Layout();
    TScaledFont scaled;
    const int screen = static_cast<int>(newPixelsPerInch);
    scaled.font = CreateFormFont(layout.font, screen, layout.pixelsPerInch);
    scaled.lineHeight = MeasureText(scaled.font, L"").lineHeight;
    // A bitmap font stops at its largest size (MS Sans Serif at 20 pixels,
    // reached at 144 pixels per inch): where it falls short of the layout's
    // text height at this scale, the window would be laid out as for a
    // smaller one. A TrueType sans serif follows the scale.
    const int wanted = rules::MulDiv(layout.textHeight, screen, layout.pixelsPerInch);
    if (scaled.lineHeight < wanted && !IsScalableFont(scaled.font)) {
        DeleteObject(scaled.font);
        scaled.font = CreateScalableFormFont(layout.font, screen, layout.pixelsPerInch);
        scaled.lineHeight = MeasureText(scaled.font, L"").lineHeight;
    }
    // Hungarian's double acute letters, which the Western raster MS Sans
    // Serif (the system's code page 1252) lacks: without them the system
    // draws each in a fallback font of its own, unlike the rest of the word.
    // A font of the same look and the same line takes over, so that the
    // layout stays; where none has them, the form keeps its own.
    constexpr std::wstring_view doubleAcute = L"\u0150\u0151\u0170\u0171"; // Ő ő Ű ű
    if (!HasGlyphs(scaled.font, doubleAcute)) {
        const HFONT other = CreateFormFontWithGlyphs(
            layout.font, screen, layout.pixelsPerInch, doubleAcute, scaled.lineHeight);
        if (other != nullptr) {
            DeleteObject(scaled.font);
            scaled.font = other;
        }
    }
    scaled.scalingTextHeight = rules::ScalingTextHeight(layout.pixelsPerInch, layout.textHeight,
        static_cast<int>(newPixelsPerInch), scaled.lineHeight);
    return scaled;
}

SIZE TWinForm::OuterSizeFor(SIZE client, UINT newPixelsPerInch) const
{
    return OuterSize(client, static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongW(handle, GWL_EXSTYLE)), newPixelsPerInch);
}

SIZE TWinForm::ScaledClientSize() const
{
    const layout::TFormLayout& layout = Layout();
    const SIZE frame = OuterSizeFor({ 0, 0 }, static_cast<UINT>(layout.pixelsPerInch));
    const auto scale = [&](LONG extent) {
        return static_cast<LONG>(
            rules::ScaledExtent(static_cast<int>(extent), scalingTextHeight, layout.textHeight));
    };
    return { scale(layout.width - frame.cx), scale(layout.height - frame.cy) };
}

void TWinForm::LoadIcons()
{
    // Drawn for this scale from the icon's own images, where the window
    // class's would be resampled from the sizes of the system's scale.
    const struct {
        WPARAM which;
        int metric;
        HICON& icon;
    } icons[] = {
        { ICON_BIG, SM_CXICON, bigIcon },
        { ICON_SMALL, SM_CXSMICON, smallIcon },
    };
    for (const auto& wanted : icons) {
        const HICON loaded = LoadProgramIcon(SystemMetric(wanted.metric, pixelsPerInch));
        if (loaded == nullptr) {
            continue;
        }
        SendMessageW(handle, WM_SETICON, wanted.which, reinterpret_cast<LPARAM>(loaded));
        if (wanted.icon != nullptr) {
            DestroyIcon(wanted.icon);
        }
        wanted.icon = loaded;
    }
}

} // namespace win32
} // namespace kelvora
