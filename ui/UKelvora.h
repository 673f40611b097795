// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// UKelvora: Kelvora's main window, the form TfrmMain with its handlers, the
// global frmMain and the table NumberMeanings.
//
// The form's controls, settings and event bindings are data, its stored
// layout (UKelvora.layout); this unit adds only what the handlers do. It
// calculates nothing itself: the result lines come from the engine.
#pragma once

#include <array>
#include <string_view>

#include "components/Forms.h"

namespace kelvora {

// What the numbers 1 to 9 mean, entry k for the number k, as UTF-8. The
// meanings box shows them one per line, in this order.
extern const std::array<std::string_view, 9> NumberMeanings;

// The form's stored layout (UKelvora.layout, built into the program).
extern const std::string_view UKelvoraLayout;

class TfrmMain : public TForm {
public:
    TfrmMain();

    TEdit* edtnev = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;
    TEdit* edtszul = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TMemo* Memo2 = nullptr;

    // Appends the result line of the name, then that of the birth date, to
    // the results box.
    void Button1Click(TObject* sender);
    // Empties the results box.
    void Memo1DblClick(TObject* sender);
    // Fills the meanings box; runs when the window first gets the focus.
    void FormActivate(TObject* sender);
};

extern TfrmMain* frmMain;

} // namespace kelvora
