// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// kelvora: the window program. Creates the main form from its stored layout
// and runs the message loop until the window is closed.
#include "components/Forms.h"
#include "ui/UKelvora.h"

int main()
{
    using kelvora::Application;
    Application->Initialize();
    Application->CreateForm(kelvora::frmMain);
    Application->Run();
    return 0;
}
