// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/LineBreaks.h"

namespace kelvora::rules {
namespace {
// Works out a memo's line rules on plain text, treating CR LF, a lone CR and a lone LF each as one
// break. Appending depends only on the text's last character, and LineBreaksToCrLf builds on
// LineBreaksToLf.
bool EndsWithLineBreak(char lastChar)
{
    return lastChar == '\n' || lastChar == '\r';
}

} // namespace

std::string LineToAppendAfter(char lastChar, std::string_view line)
{
    if (lastChar == '\0' || EndsWithLineBreak(lastChar)) {
        return std::string(line) + "\r\n";
    }
    return "\r\n" + std::string(line);
}

std::string LineToAppend(std::string_view memoText, std::string_view line)
{
    return LineToAppendAfter(memoText.empty() ? '\0' : memoText.back(), line);
}

int LineCount(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair is counted at its LF, and a CR only when no LF follows. "a\r\nb" has one
        // break, and the unfinished last line makes two.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++count;
        }
    }
    if (!text.empty() && !EndsWithLineBreak(text.back())) {
        ++count;
    }
    return count;
}

std::string LineBreaksToLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string LineBreaksToCrLf(std::string_view text)
{
    // Going through LF first keeps an existing CR LF from becoming CR CR LF.
    const std::string lf = LineBreaksToLf(text);
    std::string out;
    out.reserve(lf.size() + lf.size() / 16);
    for (char c : lf) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

} // namespace kelvora::rules
