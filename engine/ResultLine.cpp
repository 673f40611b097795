#include "engine/ResultLine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/Blanks.h"
#include "engine/ByteValues.h"
#include "engine/internal/BatchPaths.h"
#include "engine/internal/LinePieces.h"

namespace kelvora {

char* WriteResultLine(char* to, std::string_view text) noexcept
{
    // The words of the trimmed text are its maximal runs of bytes other than
    // the space; with nothing left after trimming there is one empty word.
    const std::string_view trimmed = TrimBlanks(text);
    const auto* from = reinterpret_cast<const unsigned char*>(trimmed.data());
    const auto* const end = from + trimmed.size();
    std::uint64_t total = 0;
    do {
        std::uint64_t sum = 0;
        while (from != end && *from != ' ') {
            sum += ByteValue(*from);
            *to++ = static_cast<char>(*from++);
        }
        const std::uint64_t value = ReduceSum(sum);
        total += value;
        to = pieces::WriteEntry(to, value);
        while (from != end && *from == ' ') {
            ++from;
        }
    } while (from != end);
    return pieces::WriteTotal(to, total);
}

namespace batch {

ResultLinesWritten WriteByLines(std::string_view lines, char* to, char* const limit) noexcept
{
    const char* line = lines.data();
    const char* const end = line + lines.size();
    while (line != end) {
        const auto* const lf = static_cast<const char*>(
            std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        if (lf == nullptr) {
            break;
        }
        const auto size = static_cast<std::size_t>(lf - line);
        if (static_cast<std::size_t>(limit - to) < MaxResultLineSize(size) + 1) {
            break;
        }
        to = WriteResultLine(to, { line, size });
        *to++ = '\n';
        line = lf + 1;
    }
    return { static_cast<std::size_t>(line - lines.data()), to };
}

} // namespace batch

ResultLinesWritten WriteResultLines(std::string_view lines, char* to, char* const limit) noexcept
{
#if defined(__SSE2__)
    return batch::WriteBySse2(lines, to, limit);
#else
    return batch::WriteByLines(lines, to, limit);
#endif
}

void AppendResultLine(std::string& out, std::string_view text)
{
    const std::size_t start = out.size();
    out.resize(start + MaxResultLineSize(text.size()));
    char* const end = WriteResultLine(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string BuildResultLine(std::string_view text)
{
    std::string line;
    AppendResultLine(line, text);
    return line;
}

} // namespace kelvora
