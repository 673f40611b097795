// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The main of a test program in the browser, in place of GoogleTest's: the
// tests wait for the browser's input (Asyncify), so main ends long after the
// page's start has returned, and a page has no exit code; the runner
// (run-in-browser.mjs) reads it from the line printed last.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    // The runner's marker: a control character no test prints.
    std::printf("\x01kelvora-exit %d\n", result);
    std::fflush(stdout);
    return result;
}
