// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/win32/Text.h"

#include <string>

namespace kelvora::win32 {

std::wstring Utf16(std::string_view utf8)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered before
    // it.
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // With the size passed explicitly, no terminating NUL is counted or written, so length fits
    // the string exactly: the two bytes C3 A9 give one unit.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string Utf8(std::wstring_view utf16)
{
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    // Measured first, then converted: one unit, U+20AC, needs three bytes. CP_UTF8 requires the
    // last two arguments to be null.
    const int length
        = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

std::string Utf8Nfc(std::wstring_view utf16)
{
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    // The first call gives an estimate; a text that grows more than that on
    // composition (it rarely grows at all) asks again with the size needed.
    int capacity = NormalizeString(NormalizationC, utf16.data(), size, nullptr, 0);
    // A failed estimate (zero or less) skips the loop, and the bound of four ends it even if each
    // size proves too small.
    for (int attempt = 0; attempt < 4 && capacity > 0; ++attempt) {
        std::wstring normal(static_cast<std::size_t>(capacity), L'\0');
        const int length
            = NormalizeString(NormalizationC, utf16.data(), size, normal.data(), capacity);
        if (length > 0) {
            // The estimate may exceed the real length; the cut keeps padding NULs out of the
            // result.
            normal.resize(static_cast<std::size_t>(length));
            return Utf8(normal);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            break;
        }
        // When the buffer is too small, the result is the needed size negated: -12 asks for 12
        // next.
        capacity = -length;
    }
    // Text that cannot be normalised (an unpaired surrogate) goes as it is.
    return Utf8(utf16);
}

std::wstring WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // One unit more for the NUL that GetWindowTextW writes: "abc" takes four, then is cut to
    // three.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    // A failed call gives an empty name, which matches no class.
    return { name, static_cast<std::size_t>(length > 0 ? length : 0) };
}

std::string SystemErrorText(DWORD error)
{
    wchar_t* buffer = nullptr;
    // ALLOCATE_BUFFER stores a pointer through the buffer argument, hence the cast; the memory
    // must go back through LocalFree.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    if (buffer != nullptr) {
        LocalFree(buffer);
    }
    // System messages end in a line break, which would spoil a caption or a joined sentence.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        return "System error " + std::to_string(error);
    }
    return Utf8(text);
}

} // namespace kelvora::win32
