// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The text format of a form's stored layout, and its parser.
//
// A layout is a list of sections, one per object: first the form, then its
// controls in the order in which they are created. A section opens with the
// object's name and class in brackets and holds one setting per line:
//
//     # Comments run from '#' at the start of a line to its end.
//     [frmMain: TfrmMain]
//     Caption = "Kelvora"
//     Width = 570
//     Font.Style = []
//     OnActivate = FormActivate
//
//     [Label1: TLabel]
//     Caption = "N\u00e9v"           (the file itself holds the UTF-8 letter)
//
// A value is an integer (optional minus sign, decimal digits), a string in
// double quotes (UTF-8; a quote inside is written twice, nothing else is
// escaped), an identifier (letters, digits and underscores, not starting with
// a digit: True, clBtnFace, a handler name) or a set of identifiers in
// brackets, separated by commas. Blank lines are ignored; a line may end in
// CR LF. This parser checks only the syntax; what each class accepts is
// checked by ParseFormLayout (FormLayout.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora::layout {

enum class TValueKind { Integer, String, Identifier, Set };

struct TValue {
    TValueKind kind = TValueKind::Identifier;
    long long integer = 0; // Integer
    std::string text; // String and Identifier
    std::vector<std::string> identifiers; // Set
};

struct TSetting {
    std::string key;
    TValue value;
    int line = 0; // 1-based line of the layout text, for error messages
};

struct TSection {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<TSetting> settings;
};

// The sections of a layout text, in order. A syntax fault, a setting outside
// any section, a key given twice in one section or a name given to two
// sections is an ELayoutError whose message names the line.
[[nodiscard]] std::vector<TSection> ParseLayoutText(std::string_view text);

} // namespace kelvora::layout
