/*
 * Runs a table of texts through decodeBase64 and compares the result with the expected bytes, or
 * with no value where the text must be refused. Whitespace is skipped, but padding must be
 * complete and unused bits zero, so a given byte string has one accepted spelling.
 */
#include "engine/particles/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::particles {
namespace {

struct Base64Case {
    const char* name;
    const char* text;
    // No value means the text must be refused; an empty string is a successful decode of nothing.
    std::optional<std::string> decoded;
};

class Base64Decoding : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Decoding, DecodesCanonicalTextAndRejectsTheRest) {
    const Base64Case& testCase = GetParam();
    const auto bytes = decodeBase64(testCase.text);
    // Stops on a mismatch, so below this both sides hold a value or neither does.
    ASSERT_EQ(bytes.has_value(), testCase.decoded.has_value()) << testCase.text;
    if (bytes) {
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *testCase.decoded) << testCase.text;
    }
}

// In "Zh==" the h is 33, binary 100001, and its low four bits belong to no byte, so they must be
// zero as in "Zg==".
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Decoding,
    testing::Values(Base64Case{"Empty", "", ""}, Base64Case{"OneByte", "Zg==", "f"},
                    Base64Case{"TwoBytes", "Zm8=", "fo"}, Base64Case{"ThreeBytes", "Zm9v", "foo"},
                    Base64Case{"SixBytes", "Zm9vYmFy", "foobar"},
                    Base64Case{"WhitespaceAndLineBreaks", " Zm9v\r\n YmE=\n", "fooba"},
                    Base64Case{"HighBytes", "+/+/", std::string("\xfb\xff\xbf", 3)},
                    Base64Case{"MissingPadding", "Zm9", std::nullopt},
                    Base64Case{"UnpaddedOneByte", "Zg", std::nullopt},
                    Base64Case{"ShortPadding", "Zg=", std::nullopt},
                    Base64Case{"TooMuchPadding", "Z===", std::nullopt},
                    Base64Case{"PaddingInside", "Zm=v", std::nullopt},
                    Base64Case{"DataAfterPadding", "Zg==Zg==", std::nullopt},
                    Base64Case{"NonZeroTrailingBits", "Zh==", std::nullopt},
                    Base64Case{"NonZeroBitsBeforePad", "Zm9=", std::nullopt},
                    Base64Case{"ForeignCharacter", "Zm9v!", std::nullopt},
                    Base64Case{"UrlSafeAlphabet", "Zm-v", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::particles
