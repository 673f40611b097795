// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// New text told to a screen reader by UI Automation's notification event.
// A screen reader reads what is inserted into the focused control, not into
// another one: the results box gets its lines while the focus is in an
// edit box or on the button. The functions come from uiautomationcore.dll
// at run time, since Windows before 10 1709 (and Wine 8) lack the event;
// there nothing is announced. This does not make the memo a live region of
// its own, and reads nothing back.
#include <unknwn.h>

#include <string>
#include <string_view>

#include "components/win32/TestAccess.h"
#include "components/win32/Win32Impl.h"

namespace kelvora::win32 {
namespace {

// The provider is an IRawElementProviderSimple, of which only IUnknown's
// Release is called here; the enumerations' values are those of
// UIAutomationCore.h, which MinGW's headers do not have.
using TClientsAreListening = BOOL(WINAPI*)();
using THostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using TRaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
using TSysAllocStringLen = BSTR(WINAPI*)(const OLECHAR*, UINT);
using TSysFreeString = void(WINAPI*)(BSTR);
constexpr int notificationKindItemAdded = 0;
constexpr int notificationProcessingAll = 2;

template <class TFunction> TFunction FunctionOf(HMODULE module, const char* name)
{
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

struct TNotifier {
    TClientsAreListening clientsAreListening = nullptr;
    THostProviderFromHwnd hostProviderFromHwnd = nullptr;
    TRaiseNotificationEvent raiseNotificationEvent = nullptr;
    TSysAllocStringLen sysAllocStringLen = nullptr;
    TSysFreeString sysFreeString = nullptr;

    explicit TNotifier(HMODULE automation)
        : clientsAreListening(
            FunctionOf<TClientsAreListening>(automation, "UiaClientsAreListening"))
        , hostProviderFromHwnd(
              FunctionOf<THostProviderFromHwnd>(automation, "UiaHostProviderFromHwnd"))
        , raiseNotificationEvent(
              FunctionOf<TRaiseNotificationEvent>(automation, "UiaRaiseNotificationEvent"))
    {
        // BSTRs without an import of oleaut32, which uiautomationcore loads.
        HMODULE strings = automation != nullptr ? GetModuleHandleW(L"oleaut32.dll") : nullptr;
        sysAllocStringLen = FunctionOf<TSysAllocStringLen>(strings, "SysAllocStringLen");
        sysFreeString = FunctionOf<TSysFreeString>(strings, "SysFreeString");
    }

    [[nodiscard]] bool Usable() const
    {
        return hostProviderFromHwnd != nullptr && raiseNotificationEvent != nullptr
            && sysAllocStringLen != nullptr && sysFreeString != nullptr;
    }
};

HMODULE SystemAutomationModule()
{
    // From the system folder only, never from beside the program.
    static const HMODULE module
        = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

HMODULE replacement = nullptr;

const TNotifier& Notifier()
{
    static const TNotifier system(SystemAutomationModule());
    static HMODULE replaced = nullptr;
    static TNotifier other(nullptr);
    if (replacement == nullptr) {
        return system;
    }
    if (replaced != replacement) {
        replaced = replacement;
        other = TNotifier(replacement);
    }
    return other;
}

} // namespace

void AnnounceNewText(HWND control, std::wstring_view text)
{
    const TNotifier& notifier = Notifier();
    if (!notifier.Usable() || text.empty()) {
        return;
    }
    // Nothing to tell when no screen reader (or other client) listens.
    if (notifier.clientsAreListening != nullptr && notifier.clientsAreListening() == FALSE) {
        return;
    }
    IUnknown* provider = nullptr;
    if (FAILED(notifier.hostProviderFromHwnd(control, &provider)) || provider == nullptr) {
        return;
    }
    BSTR display = notifier.sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // One activity per control, every line read in turn.
    const std::wstring activity = L"Kelvora.NewLine." + std::to_wstring(GetDlgCtrlID(control));
    BSTR activityId
        = notifier.sysAllocStringLen(activity.data(), static_cast<UINT>(activity.size()));
    if (display != nullptr && activityId != nullptr) {
        notifier.raiseNotificationEvent(
            provider, notificationKindItemAdded, notificationProcessingAll, display, activityId);
    }
    notifier.sysFreeString(activityId);
    notifier.sysFreeString(display);
    provider->Release();
}

void UseAnnouncementModule(HMODULE module)
{
    replacement = module;
}

} // namespace kelvora::win32
