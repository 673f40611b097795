// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "ui/UKelvora.h"

#include "engine/ResultLine.h"

namespace kelvora {

// Ties the main window's stored layout to its code. The constructor gives the layout loader a
// table of names with the control pointers and callbacks behind them, and from then on the form
// runs on events. A click turns the text of both edit boxes into result lines in one memo, a
// double-click empties that memo, and activation fills the other memo from the number table. The
// controls hold the state; the handlers keep none.
TfrmMain* frmMain = nullptr;

const std::array<std::string_view, 9> NumberMeanings = {
    "1 ego, önkifejezés, öntudat, vezetoi képességek, a minden kezdete, lendület, energia",
    "2 a kétség száma, félelem, intuitív, bölcsesség",
    "3 a noiesség anyaság, a feltétel nélküli szeretet száma, gondoskodó anyáskodó típus",
    // Entry 4 ends with a space.
    "4 a férfi a szellemi vezeto száma, racionális kézzelfogható ",
    "5 középpont, belso hit, nagy tanítók, papok prédikátorok száma",
    "6 a nagy döntési helyzetek száma, harmónia, szépség",
    "7 a nagy kiegyenlíto, mindig az ellenkezojet teszi amit varnak tole, jobbitásra törekszenek",
    "8 igazság és önismeret száma, szókimondó, jól látja az igazságot, lehet tole tanulni",
    "9 nekem nincs szükségem senkire, de rám mindenkinek. a feltétel nélküli szolgálat, sokat "
    "segít az embereknek feltétel nélkül",
};

TfrmMain::TfrmMain()
{
    // Each name must have its counterpart in the layout: LoadLayout throws ELayoutError for a
    // field without a control or with one of another class, and for a layout handler that is not
    // bound here.
    TFormBindings bindings;
    bindings.Field("edtnev", edtnev)
        .Field("Memo1", Memo1)
        .Field("Button1", Button1)
        .Field("edtszul", edtszul)
        .Field("Label1", Label1)
        .Field("Label2", Label2)
        .Field("Memo2", Memo2)
        .Handler("Button1Click", [this](TObject* sender) { Button1Click(sender); })
        .Handler("Memo1DblClick", [this](TObject* sender) { Memo1DblClick(sender); })
        .Handler("FormActivate", [this](TObject* sender) { FormActivate(sender); });
    LoadLayout(UKelvoraLayout, bindings);
}

void TfrmMain::Button1Click(TObject* /*sender*/)
{
    Memo1->Lines().Add(BuildResultLine(edtnev->Text()));
    Memo1->Lines().Add(BuildResultLine(edtszul->Text()));
}

void TfrmMain::Memo1DblClick(TObject* /*sender*/)
{
    Memo1->Lines().Clear();
}

void TfrmMain::FormActivate(TObject* /*sender*/)
{
    // Clearing first keeps a second run from listing the meanings twice.
    Memo2->Lines().Clear();
    for (const std::string_view meaning : NumberMeanings) {
        Memo2->Lines().Add(meaning);
    }
}

} // namespace kelvora
