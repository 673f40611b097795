#include "engine/ResultLine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tests/LiteralResultLine.h"

namespace kelvora {
namespace {

TEST(BuildResultLine, FormatsEveryWordAndTheTotal)
{
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        { "Zorp Quell", "Zorp (3) Quell (4)  Total: 7" },
        { "1990 7 23", "1990 (1) 7 (7) 23 (5)  Total: 4" },
        { "", " (0)  Total: 0" },
        { "     ", " (0)  Total: 0" },
        { "  Zorp   Quell  ", "Zorp (3) Quell (4)  Total: 7" },
        { "zorp quell", "zorp (3) quell (4)  Total: 7" },
        { "\xC1s\xF3 K\xF6r", "\xC1s\xF3 (1) K\xF6r (2)  Total: 3" }, // Windows-1250
        { "\xC3\x81s\xC3\xB3 K\xC3\xB6r",
            "\xC3\x81s\xC3\xB3 (1) K\xC3\xB6r (2)  Total: 3" }, // UTF-8
        { "- Zorp", "- (0) Zorp (3)  Total: 3" },
        { "1990.07.23", "1990.07.23 (4)  Total: 4" },
        { "Zorp Quell 1990 7 23", "Zorp (3) Quell (4) 1990 (1) 7 (7) 23 (5)  Total: 2" },
        { "Zorp \t Quell\r", "Zorp (3) \t (0) Quell (4)  Total: 7" },
        { std::string("N\0X", 3), std::string("N\0X (2)  Total: 2", 17) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildResultLine(c.text), c.line);
    }
}

TEST(AppendResultLine, AppendsToWhatIsThere)
{
    std::string out = "x\n";
    AppendResultLine(out, "Zorp");
    EXPECT_EQ(out, "x\nZorp (3)  Total: 3");
}

// Every string of up to six bytes over the bytes that decide the splitting
// and the values: the one-pass line equals the word-by-word composition.
TEST(BuildResultLine, EqualsTheWordByWordCompositionOnAllShortTexts)
{
    const std::string alphabet = { ' ', '\t', '\xA0', 'q', '7', '\xE9', '\0' };
    constexpr int maxLength = 6;
    std::string text;
    std::vector<std::size_t> digits;
    for (int length = 0; length <= maxLength; ++length) {
        digits.assign(static_cast<std::size_t>(length), 0);
        for (;;) {
            text.clear();
            for (const auto d : digits) {
                text.push_back(alphabet[d]);
            }
            ASSERT_EQ(BuildResultLine(text), testing::LiteralResultLine(text))
                << "text of " << text.size() << " bytes";

            std::size_t i = 0;
            while (i < digits.size() && ++digits[i] == alphabet.size()) {
                digits[i++] = 0;
            }
            if (i == digits.size()) {
                break;
            }
        }
    }
}

TEST(BuildResultLine, HasTheLengthOfItsWordsPlusFiveEachPlusNine)
{
    const std::string text = "  Anna  Maria\tB 1990 ";
    // Words: "Anna" (4), "Maria\tB" (7), "1990" (4).
    EXPECT_EQ(BuildResultLine(text).size(), std::size_t { 4 + 7 + 4 + 3 * 5 + 9 });
}

} // namespace
} // namespace kelvora
