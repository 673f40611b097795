// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What the registry (ControlClasses.h) tells of a class by its id.
#include "components/core/ControlClasses.h"

namespace kelvora::layout {

std::string_view ClassName(TControlClass controlClass)
{
    std::string_view name;
    ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        name = Entry::name;
        return Entry::id == controlClass;
    });
    return name;
}

// Walks the registry until the entry with this id. For Edit, the label entry sets false and lets
// the walk go on, then the edit entry sets true and ends it, so the memo and button are not
// visited.
bool TakesFocus(TControlClass controlClass)
{
    bool takesFocus = false;
    ForEachControlClass([&](auto entry) {
        using Entry = decltype(entry);
        // Set before the ids are compared, so it holds the value of the entry visited last, which
        // is the matching one as each TControlClass value has an entry.
        takesFocus = Entry::takesFocus;
        return Entry::id == controlClass;
    });
    return takesFocus;
}

} // namespace kelvora::layout
