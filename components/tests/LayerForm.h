// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TfrmLayer, the component layer's own test form (LayerForm.layout): a
// control of every class, and handlers that only record that they ran, so
// that the layer is tested without the program's form or its engine. The
// program's form is tested in ui/tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/Forms.h"
#include "components/TestDriver.h"

namespace kelvora {

// The form's stored layout (LayerForm.layout, built into the tests).
extern const std::string_view LayerLayout;

class TfrmLayer : public TForm {
public:
    TfrmLayer();

    TLabel* lblEdit = nullptr;
    TEdit* edtFirst = nullptr;
    TMemo* memLines = nullptr;
    TButton* btnDefault = nullptr;

    // Each handler's name and its sender's name, in the order they ran.
    std::vector<std::string> events;
};

// A fresh layer form for every test, shown and active with the focus in it.
class LayerFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { drive::InitTestApplication(); }

    void SetUp() override
    {
        form_ = std::make_unique<TfrmLayer>();
        ASSERT_TRUE(drive::ShowAndWaitActive(*form_));
    }

    void TearDown() override
    {
        form_.reset();
        drive::ProcessEvents();
    }

    TfrmLayer& Form() { return *form_; }

private:
    std::unique_ptr<TfrmLayer> form_;
};

} // namespace kelvora
