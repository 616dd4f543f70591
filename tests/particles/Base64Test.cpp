#include "engine/particles/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::particles {
namespace {

struct Base64Case {
    const char* text;
    std::optional<std::string> decoded;
};

class Base64Decoding : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Decoding, DecodesCanonicalTextAndRejectsTheRest) {
    const Base64Case& testCase = GetParam();
    const auto bytes = decodeBase64(testCase.text);
    ASSERT_EQ(bytes.has_value(), testCase.decoded.has_value()) << testCase.text;
    if (bytes) {
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *testCase.decoded) << testCase.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Base64Decoding,
    testing::Values(Base64Case{"", ""}, Base64Case{"Zg==", "f"}, Base64Case{"Zm8=", "fo"},
                    Base64Case{"Zm9v", "foo"}, Base64Case{"Zm9vYmFy", "foobar"},
                    Base64Case{" Zm9v\r\n YmE=\n", "fooba"},
                    Base64Case{"+/+/", std::string("\xfb\xff\xbf", 3)},
                    Base64Case{"Zm9", std::nullopt}, Base64Case{"Zg", std::nullopt},
                    Base64Case{"Zg=", std::nullopt}, Base64Case{"Z===", std::nullopt},
                    Base64Case{"Zm=v", std::nullopt}, Base64Case{"Zg==Zg==", std::nullopt},
                    Base64Case{"Zh==", std::nullopt}, Base64Case{"Zm9=", std::nullopt},
                    Base64Case{"Zm9v!", std::nullopt}, Base64Case{"Zm-v", std::nullopt}));

}  // namespace
}  // namespace engine::particles
