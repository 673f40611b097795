// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Reading one setting of a stored layout as a value of the kind that its
// class expects, for the form's settings (FormLayout.cpp) and each control
// class's (ControlClasses.cpp). A value of the wrong kind or out of range is
// an ELayoutError naming the object, the setting and the line.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "components/Form.h"
#include "components/core/LayoutText.h"

namespace kelvora::layout {

[[noreturn]] inline void Fail(
    const std::string& object, const TSetting& setting, const std::string& what)
{
    throw ELayoutError("layout line " + std::to_string(setting.line) + ": " + object + "."
        + setting.key + ": " + what);
}

struct TReader {
    const std::string& object;
    const TSetting& setting;

    [[nodiscard]] int Integer(long long low = std::numeric_limits<int>::min(),
        long long high = std::numeric_limits<int>::max()) const
    {
        if (setting.value.kind != TValueKind::Integer) {
            Fail(object, setting, "an integer is expected");
        }
        if (setting.value.integer < low || setting.value.integer > high) {
            Fail(object, setting,
                std::to_string(setting.value.integer) + " lies outside " + std::to_string(low)
                    + " to " + std::to_string(high));
        }
        return static_cast<int>(setting.value.integer);
    }

    [[nodiscard]] std::string String() const
    {
        if (setting.value.kind != TValueKind::String) {
            Fail(object, setting, "a string in double quotes is expected");
        }
        return setting.value.text;
    }

    [[nodiscard]] std::string Identifier() const
    {
        if (setting.value.kind != TValueKind::Identifier) {
            Fail(object, setting, "a name is expected");
        }
        return setting.value.text;
    }

    [[nodiscard]] bool Boolean() const
    {
        const std::string name = Identifier();
        if (name == "True") {
            return true;
        }
        if (name == "False") {
            return false;
        }
        Fail(object, setting, "True or False is expected, not " + name);
    }

    template <class T>
    [[nodiscard]] T OneOf(const std::map<std::string, T, std::less<>>& names) const
    {
        const std::string name = Identifier();
        const auto found = names.find(name);
        if (found == names.end()) {
            std::string known;
            for (const auto& [known1, value] : names) {
                known += (known.empty() ? "" : ", ") + known1;
            }
            Fail(object, setting, "unknown value " + name + " (known: " + known + ")");
        }
        return found->second;
    }
};

// What a class's settings are: the reader of each key it accepts.
template <class Object>
using TSettingTable
    = std::map<std::string, std::function<void(Object&, const TReader&)>, std::less<>>;

} // namespace kelvora::layout
