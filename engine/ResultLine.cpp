#include "engine/ResultLine.h"

#include <cstddef>
#include <cstdint>

#include "engine/Blanks.h"
#include "engine/CharacterValues.h"

namespace kelvora {
namespace {

void AppendEntry(std::string& out, std::string_view word, int value)
{
    out.append(word);
    out.append(" (");
    out.push_back(static_cast<char>('0' + value));
    out.append(") ");
}

} // namespace

void AppendResultLine(std::string& out, std::string_view text)
{
    // The words of the trimmed text are its maximal runs of bytes other than
    // the space; with nothing left after trimming there is one empty word.
    const std::string_view trimmed = TrimBlanks(text);
    std::int64_t sum = 0;

    std::size_t pos = 0;
    do {
        std::size_t end = trimmed.find(' ', pos);
        if (end == std::string_view::npos) {
            end = trimmed.size();
        }
        const std::string_view word = trimmed.substr(pos, end - pos);
        const int value = WordValue(word);
        sum += value;
        AppendEntry(out, word, value);

        pos = end;
        while (pos < trimmed.size() && trimmed[pos] == ' ') {
            ++pos;
        }
    } while (pos < trimmed.size());

    out.append(" Total: ");
    out.push_back(static_cast<char>('0' + ReduceNumber(sum)));
}

std::string BuildResultLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 16);
    AppendResultLine(line, text);
    return line;
}

} // namespace kelvora
