// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A fresh main form for every test, shown and active with the focus in it,
// for the window's tests on every toolkit.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "components/TestDriver.h"
#include "ui/UKelvora.h"

namespace kelvora {

class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { drive::InitTestApplication(); }

    void SetUp() override
    {
        form_ = std::make_unique<TfrmMain>();
        ASSERT_TRUE(drive::ShowAndWaitActive(*form_));
    }

    void TearDown() override
    {
        form_.reset();
        drive::ProcessEvents();
    }

    TfrmMain& Form() { return *form_; }

private:
    std::unique_ptr<TfrmMain> form_;
};

} // namespace kelvora
