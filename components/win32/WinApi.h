// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The Windows API headers that the layer uses, in the order they need:
// windows.h first, as every other one relies on its types.
#pragma once

#include <windows.h>

// After windows.h:
#include <commctrl.h>
#include <winnls.h>
