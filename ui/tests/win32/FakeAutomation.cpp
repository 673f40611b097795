// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A stand-in for uiautomationcore.dll's notification functions, for the
// tests of announcements: it notes each event raised instead of passing it
// to a screen reader, which neither Wine nor a test run has. Plain C
// functions read what it noted.
#include <windows.h>

#include <string>
#include <vector>

namespace {

struct TNotification {
    HWND control;
    int kind;
    int processing;
    std::wstring text;
    std::wstring activity;
};

std::vector<TNotification> notifications;
HWND lastHost = nullptr;

// The host provider of a window: only its reference count matters here.
class TProvider final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

    HWND window = nullptr;
    long references = 0;
};

TProvider provider;

} // namespace

extern "C" {

// A screen reader listens.
__declspec(dllexport) BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown** result)
{
    provider.window = window;
    provider.AddRef();
    *result = &provider;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown* element, int kind, int processing, BSTR text, BSTR activity)
{
    const auto* host = static_cast<TProvider*>(element);
    notifications.push_back({ host->window, kind, processing,
        std::wstring(text, SysStringLen(text)), std::wstring(activity, SysStringLen(activity)) });
    return S_OK;
}

__declspec(dllexport) int FakeNotificationCount()
{
    return static_cast<int>(notifications.size());
}

// The notification at index: its control, kind and processing, and its
// texts copied into text and activity (each of size characters, with NUL).
__declspec(dllexport) void FakeNotificationAt(int index, HWND* control, int* kind, int* processing,
    wchar_t* text, wchar_t* activity, int size)
{
    const TNotification& noted = notifications.at(static_cast<std::size_t>(index));
    *control = noted.control;
    *kind = noted.kind;
    *processing = noted.processing;
    lstrcpynW(text, noted.text.c_str(), size);
    lstrcpynW(activity, noted.activity.c_str(), size);
}

__declspec(dllexport) long FakeProviderReferences()
{
    return provider.references;
}

__declspec(dllexport) void FakeNotificationsClear()
{
    notifications.clear();
}

} // extern "C"
