// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What a form's code uses: the form and the application (Form.h) and every
// control class, one header each in components/controls/, which the build
// lists from that folder.
#pragma once

#include "components/ControlClassHeaders.h"
#include "components/Form.h"
