// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Included before each shared test file of the browser build. A page cannot
// start a child process, so GoogleTest has no death tests there and does not
// define EXPECT_EXIT; a test that uses it compiles to a skip, and the build
// leaves it out of the test list (kelvora_browser_test's exclusions).
#pragma once

#include <gtest/gtest.h>

#if !GTEST_HAS_DEATH_TEST && !defined(EXPECT_EXIT)
#define EXPECT_EXIT(statement, predicate, matcher)                                                 \
    GTEST_SKIP() << "a death test needs a child process, which a browser page cannot start"
#endif
