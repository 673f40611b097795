// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TTestForm, the component layer's test form: a form of whatever stored
// layout a test gives it, whose handlers only record that they ran (every
// handler that the layout names, by that name) and whose controls a test
// takes by name as the class that it expects. So each class's tests bring
// their own small layout, and a new class needs nothing shared here. The
// program's form is tested in ui/tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/Forms.h"
#include "components/TestDriver.h"

namespace kelvora {

class TTestForm : public TForm {
public:
    explicit TTestForm(std::string_view layout);

    // The control of that name as a TClass; nullptr when there is none of
    // that name or it is of another class.
    template <class TClass> [[nodiscard]] TClass* Field(std::string_view name) const
    {
        TControl* control = FindControl(name);
        return control != nullptr && control->ClassName() == TClass::ClassName()
            ? static_cast<TClass*>(control)
            : nullptr;
    }

    // Whether event ("btnDefaultClick btnDefault": the handler's name and
    // its sender's, "form" for the form) ran, and how often.
    [[nodiscard]] bool Ran(std::string_view event) const { return Count(event) > 0; }
    [[nodiscard]] std::ptrdiff_t Count(std::string_view event) const;

    // Each handler's name and its sender's name, in the order they ran.
    std::vector<std::string> events;
};

// A fresh test form of the test's layout for every test, shown and active
// with the focus in it.
class FormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { drive::InitTestApplication(); }

    void TearDown() override
    {
        form_.reset();
        drive::ProcessEvents();
    }

    // Makes the form of layout and shows it; whether it became active with
    // the focus in it.
    [[nodiscard]] bool Show(std::string_view layout)
    {
        form_ = std::make_unique<TTestForm>(layout);
        return drive::ShowAndWaitActive(*form_);
    }

    TTestForm& Form() { return *form_; }

private:
    std::unique_ptr<TTestForm> form_;
};

} // namespace kelvora
