// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What Kelvora.exe carries, read from the file as Windows reads it: its
// icon at every screen scale, its manifest and its version information.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "components/win32/Text.h"
#include "components/win32/WinApi.h"
#include "packaging/windows/tests/ProgramPath.h"

namespace kelvora {
namespace {

using win32::Utf8;

// The resources of Kelvora.exe, read from the file.
class TProgramFile {
public:
    TProgramFile()
        : module_(LoadLibraryExW(ProgramPath().c_str(), nullptr,
            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    TProgramFile(const TProgramFile&) = delete;
    TProgramFile& operator=(const TProgramFile&) = delete;
    ~TProgramFile()
    {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }

    [[nodiscard]] std::string Resource(const wchar_t* name, const wchar_t* type) const
    {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) {
            return {};
        }
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return { data, SizeofResource(module_, found) };
    }

    [[nodiscard]] HMODULE Module() const { return module_; }

private:
    HMODULE module_;
};

// One image of an icon group: a header of three words, then per image a
// 14-byte entry of width, height (0 for 256), colour count, a reserved byte,
// planes, bits per pixel, the image's size and the id of its RT_ICON.
struct TIconEntry {
    int width;
    int height;
    int bits;
    WORD id;
};

std::vector<TIconEntry> IconEntries(const std::string& group)
{
    std::vector<TIconEntry> entries;
    const auto byte = [&group](std::size_t at) { return static_cast<unsigned char>(group[at]); };
    const auto word = [&byte](std::size_t at) {
        return static_cast<WORD>(byte(at) | static_cast<unsigned>(byte(at + 1) << 8U));
    };
    if (group.size() < 6) {
        return entries;
    }
    for (std::size_t i = 0, at = 6; i < word(4) && at + 14 <= group.size(); ++i, at += 14) {
        const auto side = [&byte](std::size_t b) { return byte(b) == 0 ? 256 : int { byte(b) }; };
        entries.push_back({ side(at), side(at + 1), word(at + 6), word(at + 12) });
    }
    return entries;
}

TEST(ProgramFile, CarriesThe16ColourIconFirstThenA32BitImageForEveryScreenScale)
{
    const TProgramFile file;
    ASSERT_NE(file.Module(), nullptr);
    std::string group = file.Resource(L"MAINICON", RT_GROUP_ICON);
    const std::vector<TIconEntry> entries = IconEntries(group);

    // The first image is the window's own picture; the others are what
    // Windows asks for from 100 % (16 and 32 px) to 200 % (32 and 64 px),
    // and 256 px for Explorer's large views.
    const struct {
        int width;
        int height;
        int bits;
    } expected[] = {
        { 32, 32, 4 },
        { 16, 16, 32 },
        { 20, 20, 32 },
        { 24, 24, 32 },
        { 32, 32, 32 },
        { 40, 40, 32 },
        { 48, 48, 32 },
        { 64, 64, 32 },
        { 256, 256, 32 },
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TIconEntry& entry = entries[i];
        const std::string where = std::to_string(expected[i].width) + "x"
            + std::to_string(expected[i].height) + "x" + std::to_string(expected[i].bits);
        EXPECT_EQ(entry.width, expected[i].width) << where;
        EXPECT_EQ(entry.height, expected[i].height) << where;
        EXPECT_EQ(entry.bits, expected[i].bits) << where;

        // The image itself agrees with its entry: 256 px as PNG, the
        // others as a bitmap twice as high as the picture (image and mask).
        const std::string image = file.Resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
        if (entry.width == 256) {
            EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n") << where;
            continue;
        }
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER)) << where;
        BITMAPINFOHEADER header {};
        std::memcpy(&header, image.data(), sizeof(header));
        EXPECT_EQ(header.biWidth, entry.width) << where;
        EXPECT_EQ(header.biHeight, 2 * entry.height) << where;
        EXPECT_EQ(header.biBitCount, entry.bits) << where;
    }

    // Asked for any of the drawn sizes, Windows takes that size's 32-bit
    // image rather than resampling another.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int side = entries[i].width;
        EXPECT_EQ(LookupIconIdFromDirectoryEx(
                      reinterpret_cast<BYTE*>(group.data()), TRUE, side, side, LR_DEFAULTCOLOR),
            entries[i].id)
            << side << " px";
    }
}

TEST(ProgramFile, CarriesItsManifestAndItsVersionInEnglishAndHungarian)
{
    const TProgramFile file;
    ASSERT_NE(file.Module(), nullptr);
    const std::string manifest = file.Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, system</dpiAwareness>"), std::string::npos);
    // The system's code page, which the form's DEFAULT_CHARSET font follows.
    EXPECT_EQ(manifest.find("<activeCodePage"), std::string::npos);
    // The test programs carry the same manifest: the system reads from it
    // that the window scales itself on each screen. Windows reports
    // version 2 as per-monitor awareness too; Wine 8, which has no version
    // 2, takes the entry as the first version.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
        DPI_AWARENESS_PER_MONITOR_AWARE);

    const std::wstring path = ProgramPath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0U);
    std::string info(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
    EXPECT_EQ(Utf8(static_cast<const wchar_t*>(value)), KELVORA_VERSION);
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    const std::string dotted = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "."
        + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "."
        + std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(dotted, KELVORA_VERSION);

    // Both languages are listed as translations, each with its block.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
    const std::vector<WORD> translations(
        static_cast<const WORD*>(value), static_cast<const WORD*>(value) + length / sizeof(WORD));
    EXPECT_EQ(translations, (std::vector<WORD> { 0x0409, 1200, 0x040E, 1200 }));
    const std::string copyright = "Copyright (c) 2026 The Kelvora developers";
    const struct {
        const wchar_t* query;
        std::string expected;
    } strings[] = {
        { L"\\StringFileInfo\\040904B0\\CompanyName", "The Kelvora developers" },
        { L"\\StringFileInfo\\040904B0\\LegalCopyright", copyright + "; MIT License" },
        { L"\\StringFileInfo\\040E04B0\\CompanyName", "The Kelvora developers" },
        { L"\\StringFileInfo\\040E04B0\\LegalCopyright", copyright + "; MIT-licenc" },
        { L"\\StringFileInfo\\040E04B0\\FileDescription",
            "Név és születési dátum számmisztikai értékei" },
        { L"\\StringFileInfo\\040E04B0\\FileVersion", KELVORA_VERSION },
        { L"\\StringFileInfo\\040E04B0\\ProductName", "Kelvora" },
    };
    for (const auto& s : strings) {
        value = nullptr;
        EXPECT_TRUE(VerQueryValueW(info.data(), s.query, &value, &length)) << Utf8(s.query);
        EXPECT_EQ(value == nullptr ? "" : Utf8(static_cast<const wchar_t*>(value)), s.expected)
            << Utf8(s.query);
    }
}

} // namespace
} // namespace kelvora
