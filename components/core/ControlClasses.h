// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The one registry of control classes: every class of components/controls/,
// each by the entry that its file defines beside its settings
// (ControlSettings.h says what an entry holds). The build lists the classes
// from that folder (components/CMakeLists.txt) into TControlClass and
// TControlClasses (ControlClassList.h), so that adding a class is adding its
// file there and one file per toolkit.
//
// Nothing else dispatches on the class: the layout's parser, its check of
// the handlers' names, the form's loader and the browser's markup walk this
// list. It is a list of types rather than a table filled at start-up, so
// that no static initialisation order matters and no linker drops a class's
// file: the loader's call of each New is what links it.
#pragma once

#include <cstddef>
#include <string_view>

#include "components/Forms.h"
#include "components/core/ControlClassList.h"
#include "components/core/ControlSettings.h"

namespace kelvora::layout {

// Each entry's id is its place in the list, so that the enumeration and
// the list cannot drift apart: an entry whose id is another class's fails
// here.
static_assert([]<class... Entries>(TClassList<Entries...>) {
    std::size_t place = 0;
    return ((static_cast<std::size_t>(Entries::id) == place++) && ...);
}(TControlClasses {}));

// Calls visit with a value of each entry's type in turn until it returns
// true; whether one did.
template <class Visit> bool ForEachControlClass(Visit&& visit)
{
    return []<class... Entries>(TClassList<Entries...>, Visit& each) {
        return (each(Entries {}) || ...);
    }(TControlClasses {}, visit);
}

// Whether Tab may reach a control of the class.
[[nodiscard]] bool TakesFocus(TControlClass controlClass);
// The class's name as the layout writes it ("TEdit").
[[nodiscard]] std::string_view ClassName(TControlClass controlClass);

// A control's settings as its class's, which the layout made them
// (ParseFormLayout); for the code that has checked the class.
template <class Settings> [[nodiscard]] const Settings& As(const TControlSettings& settings)
{
    return static_cast<const Settings&>(settings);
}

} // namespace kelvora::layout
