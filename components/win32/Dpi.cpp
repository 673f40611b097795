// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/win32/Dpi.h"

namespace kelvora::win32 {
namespace {

// A function of user32 by name, or nullptr where this Windows lacks it.
template <class TFunction> TFunction User32Function(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    // The step through void (*)() keeps GCC's -Wcast-function-type quiet, which a direct cast from
    // FARPROC to another signature can set off.
    return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(found));
}

// Each pointer is looked up on its own and may be null, so callers test the one they use and
// otherwise work from the system's scale.
struct TScaleFunctions {
    UINT(WINAPI* getDpiForWindow)
    (HWND) = User32Function<decltype(getDpiForWindow)>("GetDpiForWindow");
    BOOL(WINAPI* adjustWindowRectExForDpi)
    (RECT*, DWORD, BOOL, DWORD, UINT)
        = User32Function<decltype(adjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
    int(WINAPI* getSystemMetricsForDpi)(int, UINT)
        = User32Function<decltype(getSystemMetricsForDpi)>("GetSystemMetricsForDpi");
};

const TScaleFunctions& ScaleFunctions()
{
    // The lookups run once, at the first call.
    static const TScaleFunctions functions;
    return functions;
}

} // namespace

UINT SystemPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The fallback also keeps the result above zero, since OuterSize and SystemMetric divide by
    // it.
    return pixelsPerInch > 0 ? static_cast<UINT>(pixelsPerInch) : 96;
}

UINT PixelsPerInchOf(HWND window)
{
    if (const auto function = ScaleFunctions().getDpiForWindow; function != nullptr) {
        // GetDpiForWindow gives 0 for an invalid window, which then gets the system's value.
        if (const UINT pixelsPerInch = function(window); pixelsPerInch != 0) {
            return pixelsPerInch;
        }
    }
    return SystemPixelsPerInch();
}

// The client size is already in pixels at pixelsPerInch, so only the frame is scaled. FALSE stands
// for no menu: a menu bar's height is not counted.
SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, UINT pixelsPerInch)
{
    RECT frame { 0, 0, client.cx, client.cy };
    if (const auto function = ScaleFunctions().adjustWindowRectExForDpi; function != nullptr) {
        function(&frame, style, FALSE, exStyle, pixelsPerInch);
        return { frame.right - frame.left, frame.bottom - frame.top };
    }
    // The frame at the system's scale, scaled to the one asked for.
    RECT border {};
    // From an empty rectangle the result is the borders alone: left -8 and right 8 make 16, which
    // going from 96 to 144 becomes 24.
    AdjustWindowRectEx(&border, style, FALSE, exStyle);
    const UINT system = SystemPixelsPerInch();
    const auto scaled = [&](LONG extent) {
        return static_cast<LONG>(MulDiv(
            static_cast<int>(extent), static_cast<int>(pixelsPerInch), static_cast<int>(system)));
    };
    return { client.cx + scaled(border.right - border.left),
        client.cy + scaled(border.bottom - border.top) };
}

int SystemMetric(int index, UINT pixelsPerInch)
{
    if (const auto function = ScaleFunctions().getSystemMetricsForDpi; function != nullptr) {
        return function(index, pixelsPerInch);
    }
    // MulDiv rounds to the nearest: 17 at 96 gives 21 for 120 (21.25).
    return MulDiv(GetSystemMetrics(index), static_cast<int>(pixelsPerInch),
        static_cast<int>(SystemPixelsPerInch()));
}

} // namespace kelvora::win32
