// Fuzz target: on arbitrary bytes, the one-pass result line must equal the
// word-by-word composition of WordCount, GetWord, WordValue and ReduceNumber.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ResultLine.h"
#include "engine/tests/LiteralResultLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string fast = kelvora::BuildResultLine(text);
    const std::string literal = kelvora::testing::LiteralResultLine(text);
    if (fast != literal) {
        std::fprintf(stderr, "result lines differ:\n  one pass: %s\n  literal:  %s\n", fast.c_str(),
            literal.c_str());
        std::abort();
    }
    return 0;
}
