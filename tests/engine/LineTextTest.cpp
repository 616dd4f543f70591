/*
 * Checks that asOneLine escapes control bytes and Unicode line breaks and leaves other text as it
 * is, and that isOneLine tells the two kinds of text apart. A table covers whole strings; a loop
 * then moves single sequences through a longer text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LineText.h"

namespace {

struct LineCase {
    const char* name;
    std::string text;
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class AsOneLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(AsOneLine, EscapesWhatWouldBreakTheLineAndNothingElse) {
    EXPECT_EQ(engine::asOneLine(GetParam().text), GetParam().line);
}

// Backslashes and quotes pass unchanged, so JSON is not escaped a second time. The literals are
// split after \x85, \xA8 and \xA9 because a hex escape takes in every hex digit that follows, and
// the next letter is one. The text with a NUL gives its length, 5, as it would otherwise end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, AsOneLine,
    ::testing::Values(LineCase{"PlainTextStays", "x==>384.000000,y==>162.000000",
                               "x==>384.000000,y==>162.000000"},
                      LineCase{"JsonStays", R"({"file":"a\"b\\c","x":1})",
                               R"({"file":"a\"b\\c","x":1})"},
                      LineCase{"ForgedSceneLine", "key \"a\n0 scene: Level_3\"",
                               "key \"a\\x0a0 scene: Level_3\""},
                      LineCase{"CarriageReturnAndEscape", "a\r\x1b[2Jb", "a\\x0d\\x1b[2Jb"},
                      LineCase{"TabAndNul", std::string("a\tb\0c", 5), "a\\x09b\\x00c"},
                      LineCase{"UnicodeLineBreaks",
                               "a\xC2\x85"
                               "b\xE2\x80\xA8"
                               "c\xE2\x80\xA9"
                               "d",
                               "a\\u0085b\\u2028c\\u2029d"},
                      LineCase{"OtherUnicodeStays", "caf\xC3\xA9 \xE2\x80\x94 \xC2\xA9",
                               "caf\xC3\xA9 \xE2\x80\x94 \xC2\xA9"},
                      LineCase{"LeadBytesAtTheEndStay", "a\xC2", "a\xC2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Long text is checked several bytes at a time: a byte to escape is found wherever it sits,
// and bytes next to those that need escaping are left alone.
TEST(OneLine, EveryPlaceAndEveryNeighbourOfTheBytesToEscape) {
    struct Byte {
        std::string bytes;
        std::string escaped;
    };
    // The NUL is built by count, since the literal "\0" would convert to an empty string.
    const Byte kEscaped[] = {{std::string(1, '\0'), "\\x00"},
                             {"\x1f", "\\x1f"},
                             {"\n", "\\x0a"},
                             {"\xC2\x85", "\\u0085"},
                             {"\xE2\x80\xA8", "\\u2028"}};
    // Bytes just outside what is escaped: the space follows 0x1f, and 0xC1, 0xC3, 0xE1 and 0xE3
    // stand beside the lead bytes 0xC2 and 0xE2.
    const std::string kKept[] = {" ", "\x7f", "\x80", "\xC1", "\xC3", "\xE1", "\xE3", "\xFF"};
    for (std::size_t at = 0; at < 20; ++at) {
        const std::string before(at, 'a');
        // With 19 filler bytes in all, a single byte visits each place of a 20 byte text, first
        // and last included.
        const std::string after(19 - at, 'b');
        for (const Byte& byte : kEscaped) {
            const std::string text = before + byte.bytes + after;
            EXPECT_FALSE(engine::isOneLine(text)) << byte.escaped << " at " << at;
            EXPECT_EQ(engine::asOneLine(text), before + byte.escaped + after);
        }
        for (const std::string& byte : kKept) {
            const std::string text = before + byte + after;
            EXPECT_TRUE(engine::isOneLine(text))
                << int(static_cast<unsigned char>(byte[0])) << " at " << at;
            EXPECT_EQ(engine::asOneLine(text), text);
        }
    }
}

}  // namespace
