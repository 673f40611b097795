// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// A memo's lines: how Lines.Add appends one, how lines are counted, and
// the line breaks that the layer gives (CR LF) and that toolkits keep (LF).
//
// Every implementation of the layer uses these as they are, so that the
// rules hold alike on every toolkit.
#pragma once

#include <string>
#include <string_view>

namespace kelvora::rules {

// What Lines.Add appends to a memo whose whole text is memoText (line breaks
// CR LF): line + CR LF when the memo is empty or its text ends with a line
// break (CR or LF), else CR LF + line. The caller inserts it at the very end,
// after collapsing the selection there, and leaves the caret after it.
[[nodiscard]] std::string LineToAppend(std::string_view memoText, std::string_view line);
// The same decision when only the memo's last character is at hand; lastChar
// is '\0' for an empty memo.
[[nodiscard]] std::string LineToAppendAfter(char lastChar, std::string_view line);

// The number of lines of a memo's text: its line breaks, plus one when the
// text is not empty and does not end with a line break. CR LF, a lone CR and
// a lone LF each count as one line break.
[[nodiscard]] int LineCount(std::string_view text);

// Every CR LF, lone CR and lone LF of text as LF, the form most toolkits keep.
[[nodiscard]] std::string LineBreaksToLf(std::string_view text);
// Every line break of text (CR LF, lone CR, lone LF) as CR LF.
[[nodiscard]] std::string LineBreaksToCrLf(std::string_view text);

} // namespace kelvora::rules
