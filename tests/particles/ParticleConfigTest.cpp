/*
 * Feeds property-list text to the particle parser and checks the resulting config together with
 * the log lines it causes. Small helpers build the input: entry() makes a key with its value,
 * plist() wraps the entries into a document, and gzip() followed by base64() makes an embedded
 * picture. Outcomes fall into three groups: good input is silent, odd numbers are clamped with one
 * line, and broken input gives one line and loses either the whole config or just its picture. A
 * LogCapture has to exist before the parse call, or its lines are missed.
 */
#include "engine/particles/ParticleConfig.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace engine::particles {
namespace {

using testing_support::LogCapture;

// Passed to the parser as the name to use in log lines. It is separate from the path given to
// loadParticleFile, so the tests can tell that this name is the one reported.
constexpr const char* kFileName = "effect.plist";

// An empty body is allowed and gives a well-formed document with an empty dict, which the defaults
// test uses.
std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist>\n"
           "<plist version=\"1.0\"><dict>\n" +
           dictBody + "</dict></plist>\n";
}

// The value is a complete XML element and goes in unescaped, so a caller chooses the tag as well
// as the content and can supply a wrong one on purpose.
std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key>" + value + "\n";
}

// Far more keys than any effect has, each small and well-formed.
std::string manyEntries(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) {
        // The index keeps the keys distinct, so a refusal cannot be put down to duplicates.
        body += entry("key" + std::to_string(i), "<real>1</real>");
    }
    return body;
}

// One value made of `depth` arrays, each inside the one before.
std::string nested(int depth) {
    // Both halves grow together, so the result is balanced: depth 2 gives two opening tags
    // followed by two closing ones. The XML is well-formed and the depth is what is being tried.
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return open + close;
}

// Compresses in a single deflate call. That works because the output buffer is sized for the worst
// case beforehand; with a smaller one, deflate could return before Z_STREAM_END and the data would
// be cut short.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes) {
    // Zeroing the struct leaves the allocator callbacks null, which tells zlib to use its own.
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own format.
    constexpr int kGzipWindowBits = 15 + 16;
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    // deflateBound is asked after deflateInit2 so that it can take the chosen settings into
    // account.
    std::vector<std::uint8_t> compressed(deflateBound(&stream, bytes.size()) + 32);
    // zlib's next_in is by default a pointer to non-const bytes, so it gets a copy rather than the
    // caller's const data.
    std::vector<std::uint8_t> input = bytes;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail of the worst-case buffer; left in, those zeros would become part of
    // the encoded picture.
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return compressed;
}

// count must not exceed the size, because the subtraction is unsigned and would wrap to a huge
// length.
std::vector<std::uint8_t> withoutLastBytes(std::vector<std::uint8_t> bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

// Turns three bytes at a time into four characters. For the single byte 'f' (0x66) the group is
// 0x660000: its top six bits are 25, 'Z', the next six are 32, 'g', and two '=' follow, giving
// "Zg==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // Missing bytes count as zero but still shift the group, so the real bytes stay at the
            // top and the unused bits of the last character are zero.
            group = (group << 8) | (i < count ? bytes[at + i] : 0u);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // count bytes need count + 1 characters, hence <= and not <; the remaining places are
            // padding.
            text += i <= count ? kAlphabet[(group >> (18 - 6 * i)) & 63u] : '=';
        }
    }
    return text;
}

// A real 1 × 1 white PNG.
const std::vector<std::uint8_t> kWhiteDotPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xDA, 0x63, 0xF8, 0x0F, 0x04, 0x00, 0x09, 0xFB, 0x03, 0xFD, 0x68, 0xFA, 0x1C, 0xCC,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Ties a key to its field by a member pointer, so one loop can check the defaults and another the
// mapping without code for single fields.
struct RealKeyRow {
    const char* key;
    float ParticleBehaviour::*member;
    float documentedDefault;
};

using Behaviour = ParticleBehaviour;
// A new float key needs a row here to be covered by the default and mapping tests. Most defaults
// are 0; the exceptions are -1 for duration and finishParticleSize, and 1 for the lifespan and the
// start and finish colours. Fields that are not float cannot be reached through this member
// pointer type and are checked one by one in the tests.
const std::vector<RealKeyRow> kRealKeyRows = {
    {"duration", &Behaviour::duration, -1.0f},
    {"particleLifespan", &Behaviour::particleLifespan, 1.0f},
    {"particleLifespanVariance", &Behaviour::particleLifespanVariance, 0.0f},
    {"angle", &Behaviour::angle, 0.0f},
    {"angleVariance", &Behaviour::angleVariance, 0.0f},
    {"sourcePositionVariancex", &Behaviour::sourcePositionVariancex, 0.0f},
    {"sourcePositionVariancey", &Behaviour::sourcePositionVariancey, 0.0f},
    {"startParticleSize", &Behaviour::startParticleSize, 0.0f},
    {"startParticleSizeVariance", &Behaviour::startParticleSizeVariance, 0.0f},
    {"finishParticleSize", &Behaviour::finishParticleSize, -1.0f},
    {"finishParticleSizeVariance", &Behaviour::finishParticleSizeVariance, 0.0f},
    {"rotationStart", &Behaviour::rotationStart, 0.0f},
    {"rotationStartVariance", &Behaviour::rotationStartVariance, 0.0f},
    {"rotationEnd", &Behaviour::rotationEnd, 0.0f},
    {"rotationEndVariance", &Behaviour::rotationEndVariance, 0.0f},
    {"startColorRed", &Behaviour::startColorRed, 1.0f},
    {"startColorGreen", &Behaviour::startColorGreen, 1.0f},
    {"startColorBlue", &Behaviour::startColorBlue, 1.0f},
    {"startColorAlpha", &Behaviour::startColorAlpha, 1.0f},
    {"startColorVarianceRed", &Behaviour::startColorVarianceRed, 0.0f},
    {"startColorVarianceGreen", &Behaviour::startColorVarianceGreen, 0.0f},
    {"startColorVarianceBlue", &Behaviour::startColorVarianceBlue, 0.0f},
    {"startColorVarianceAlpha", &Behaviour::startColorVarianceAlpha, 0.0f},
    {"finishColorRed", &Behaviour::finishColorRed, 1.0f},
    {"finishColorGreen", &Behaviour::finishColorGreen, 1.0f},
    {"finishColorBlue", &Behaviour::finishColorBlue, 1.0f},
    {"finishColorAlpha", &Behaviour::finishColorAlpha, 1.0f},
    {"finishColorVarianceRed", &Behaviour::finishColorVarianceRed, 0.0f},
    {"finishColorVarianceGreen", &Behaviour::finishColorVarianceGreen, 0.0f},
    {"finishColorVarianceBlue", &Behaviour::finishColorVarianceBlue, 0.0f},
    {"finishColorVarianceAlpha", &Behaviour::finishColorVarianceAlpha, 0.0f},
    {"speed", &Behaviour::speed, 0.0f},
    {"speedVariance", &Behaviour::speedVariance, 0.0f},
    {"gravityx", &Behaviour::gravityx, 0.0f},
    {"gravityy", &Behaviour::gravityy, 0.0f},
    {"radialAcceleration", &Behaviour::radialAcceleration, 0.0f},
    {"radialAccelVariance", &Behaviour::radialAccelVariance, 0.0f},
    {"tangentialAcceleration", &Behaviour::tangentialAcceleration, 0.0f},
    {"tangentialAccelVariance", &Behaviour::tangentialAccelVariance, 0.0f},
    {"maxRadius", &Behaviour::maxRadius, 0.0f},
    {"maxRadiusVariance", &Behaviour::maxRadiusVariance, 0.0f},
    {"minRadius", &Behaviour::minRadius, 0.0f},
    {"rotatePerSecond", &Behaviour::rotatePerSecond, 0.0f},
    {"rotatePerSecondVariance", &Behaviour::rotatePerSecondVariance, 0.0f},
};

// An empty dict is a valid effect: it parses, takes the defaults and logs nothing. An absent key
// is therefore not treated as an error.
TEST(ParticleConfig, MissingKeysTakeTheirDefaults) {
    LogCapture log;
    const auto config = parseParticleConfig(plist(""), kFileName);
    // Stops here if there is no config, since the lines below dereference it.
    ASSERT_TRUE(config);
    for (const RealKeyRow& row : kRealKeyRows) {
        EXPECT_EQ((*config).*row.member, row.documentedDefault) << row.key;
    }
    EXPECT_EQ(config->maxParticles, 0);
    EXPECT_EQ(config->emitterType, EmitterType::kGravity);
    EXPECT_EQ(config->blendFuncSource, 770);
    EXPECT_EQ(config->blendFuncDestination, 771);
    EXPECT_TRUE(config->textureFileName.empty());
    EXPECT_TRUE(config->embeddedTexturePng.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ParticleConfig, EveryKeyLandsInItsOwnField) {
    std::string body = entry("someFutureKey", "<array><real>1</real></array>");
    for (std::size_t index = 0; index < kRealKeyRows.size(); ++index) {
        // Halves are exact in binary floating point, so the comparison below can ask for equality.
        // The largest value, 45.5, stays well under the clamping limits tested further down.
        body += entry(kRealKeyRows[index].key, "<real>" + std::to_string(index + 2) + ".5</real>");
    }
    // maxParticles is written as a real and the next three as integers: a whole number is accepted
    // under either tag. The values differ from the defaults, so these keys are also seen to be
    // read.
    body += entry("maxParticles", "<real>120</real>") +
            entry("emitterType", "<integer>1</integer>") +
            entry("blendFuncSource", "<integer>1</integer>") +
            entry("blendFuncDestination", "<integer>1</integer>") +
            entry("textureFileName", "<string>star.png</string>") + entry("flag", "<true/>");
    LogCapture log;
    const auto config = parseParticleConfig(plist(body), kFileName);
    ASSERT_TRUE(config);
    for (std::size_t index = 0; index < kRealKeyRows.size(); ++index) {
        EXPECT_EQ((*config).*kRealKeyRows[index].member, static_cast<float>(index) + 2.5f)
            << kRealKeyRows[index].key;
    }
    EXPECT_EQ(config->maxParticles, 120);
    EXPECT_EQ(config->emitterType, EmitterType::kRadial);
    EXPECT_EQ(config->blendFuncSource, 1);
    EXPECT_EQ(config->blendFuncDestination, 1);
    EXPECT_EQ(config->textureFileName, "star.png");
    EXPECT_TRUE(log.lines().empty());
}

// text is the whole document, not just a dict body, so a row can break the outer structure as
// well.
struct BadInput {
    const char* name;
    std::string text;
    // True when no config may come back; false when the config survives without its embedded
    // picture.
    bool rejected;
};

class ParticleConfigBadInput : public testing::TestWithParam<BadInput> {};

// Whichever way an input is bad, the caller gets one line and not a chain of follow-up messages.
TEST_P(ParticleConfigBadInput, GivesOneLogLineNamingTheFile) {
    LogCapture log;
    const auto config = parseParticleConfig(GetParam().text, kFileName);
    EXPECT_EQ(!config.has_value(), GetParam().rejected);
    if (config) {
        // A picture that fails halfway must leave no bytes behind, or a later user could take them
        // for a usable PNG.
        EXPECT_TRUE(config->embeddedTexturePng.empty());
    }
    // Has to be fatal, because the next line reads element 0.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(kFileName), std::string::npos) << log.lines()[0];
}

// The rejected rows break the structure, the value type or the number. "12abc" must not be read as
// 12, and 1e39 fits a double but exceeds the float maximum of about 3.4e38. The last four rows
// fail at successive stages of the picture: a character outside base64, then "foobar", which
// decodes but is not gzip, then "hello", which unpacks but is not a PNG. The truncated row drops 9
// bytes, one more than the 8-byte gzip trailer, so compressed data is missing as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleConfigBadInput,
    testing::Values(
        BadInput{"EmptyFile", "", true}, BadInput{"NotXml", "maxParticles = 30", true},
        BadInput{"Unclosed", "<plist><dict><key>speed</key><real>1</real>", true},
        BadInput{"NoDict", "<plist version=\"1.0\"><array/></plist>", true},
        BadInput{"DictWithoutPlist", "<dict><key>speed</key><real>1</real></dict>", true},
        BadInput{"StringForNumber", plist(entry("speed", "<string>fast</string>")), true},
        BadInput{"NonNumericReal", plist(entry("speed", "<real>12abc</real>")), true},
        BadInput{"EmptyReal", plist(entry("speed", "<real/>")), true},
        BadInput{"NotANumber", plist(entry("angle", "<real>nan</real>")), true},
        BadInput{"Infinite", plist(entry("angle", "<real>-inf</real>")), true},
        BadInput{"BeyondFloat", plist(entry("gravityy", "<real>1e39</real>")), true},
        BadInput{"FractionalInteger", plist(entry("maxParticles", "<integer>1.5</integer>")), true},
        BadInput{"NumberForString", plist(entry("textureFileName", "<real>1</real>")), true},
        BadInput{"BoolForNumber", plist(entry("duration", "<true/>")), true},
        BadInput{"KeyWithoutValueAtEnd", plist("<key>speed</key>"), true},
        BadInput{"KeyFollowedByKey", plist("<key>speed</key>" + entry("angle", "<real>1</real>")),
                 true},
        BadInput{"ValueWithoutKey", plist("<real>1</real>"), true},
        BadInput{"TenThousandKeys", plist(manyEntries(10000)), true},
        BadInput{"DeeplyNestedValue", plist(entry("speed", nested(5000))), true},
        BadInput{"BadBase64", plist(entry("textureImageData", "<string>H4s*AAA=</string>")), false},
        BadInput{"Base64ButNotGzip", plist(entry("textureImageData", "<string>Zm9vYmFy</string>")),
                 false},
        BadInput{"GzipButNotPng",
                 plist(entry("textureImageData",
                             "<string>" + base64(gzip({'h', 'e', 'l', 'l', 'o'})) + "</string>")),
                 false},
        BadInput{"TruncatedGzip",
                 plist(entry("textureImageData",
                             "<string>" + base64(withoutLastBytes(gzip(kWhiteDotPng), 9)) +
                                 "</string>")),
                 false}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// A row states the expected value of four fields although its input sets one, so a clamp that
// disturbed a neighbouring field would be noticed.
struct ClampCase {
    const char* name;
    std::string dictBody;
    int maxParticles;
    float speed;
    EmitterType emitterType;
    int blendFuncSource;
};

class ParticleConfigClamping : public testing::TestWithParam<ClampCase> {};

// Unlike the bad inputs above, these files are kept: the number is well-formed and finite, and
// just its size or meaning is out of range.
TEST_P(ParticleConfigClamping, OddNumbersBecomeSafeOnesWithOneLogLine) {
    LogCapture log;
    const auto config = parseParticleConfig(plist(GetParam().dictBody), kFileName);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, GetParam().maxParticles);
    EXPECT_EQ(config->speed, GetParam().speed);
    EXPECT_EQ(config->emitterType, GetParam().emitterType);
    EXPECT_EQ(config->blendFuncSource, GetParam().blendFuncSource);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(kFileName), std::string::npos) << log.lines()[0];
}

// 1e30 still fits a float, so it is cut to 10000 rather than refused as 1e39 is. Limits keep the
// sign where negative values are allowed: a speed of -1e20 becomes -1e6, while a particle count of
// -3 becomes 0. Emitter type 2 and blend factor 5 have no nearest valid value and return to the
// default. The 10000 particles with the default lifespan of 1 must not set off the births message
// as a second line.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleConfigClamping,
    testing::Values(ClampCase{"HugeMaxParticles", entry("maxParticles", "<real>1e30</real>"), 10000,
                              0.0f, EmitterType::kGravity, 770},
                    ClampCase{"NegativeMaxParticles",
                              entry("maxParticles", "<integer>-3</integer>"), 0, 0.0f,
                              EmitterType::kGravity, 770},
                    ClampCase{"HugeNegativeSpeed", entry("speed", "<real>-1e20</real>"), 0, -1.0e6f,
                              EmitterType::kGravity, 770},
                    ClampCase{"UnknownEmitterType", entry("emitterType", "<real>2</real>"), 0, 0.0f,
                              EmitterType::kGravity, 770},
                    ClampCase{"UnknownBlendFactor",
                              entry("blendFuncSource", "<integer>5</integer>"), 0, 0.0f,
                              EmitterType::kGravity, 770}),
    [](const auto& info) { return std::string(info.param.name); });

// value is a complete XML element, so a row can use either number tag.
struct SizeLimitCase {
    const char* name;
    const char* key;
    const char* value;
    float ParticleBehaviour::*member;
    float expected;
};

class ParticleSizeLimit : public testing::TestWithParam<SizeLimitCase> {};

// Sizes have a tighter limit than speed. The line is checked for the key rather than the file
// name, so it must tell which setting was changed.
TEST_P(ParticleSizeLimit, SizesBeyondTheDesignAreClampedWithOneLogLine) {
    LogCapture log;
    const auto config =
        parseParticleConfig(plist(entry(GetParam().key, GetParam().value)), kFileName);
    ASSERT_TRUE(config);
    EXPECT_EQ((*config).*GetParam().member, GetParam().expected);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(GetParam().key), std::string::npos) << log.lines()[0];
}

// 5e4 lies within the limit of 1e6 that applies to speed and is still cut to 1024, which shows
// that sizes have their own limit. 1e30 is beyond both limits and must still give one line, not
// two. The last row keeps its sign: -3e5 becomes -1024.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleSizeLimit,
    testing::Values(SizeLimitCase{"HugeStart", "startParticleSize", "<real>1e6</real>",
                                  &Behaviour::startParticleSize, 1024.0f},
                    SizeLimitCase{"LargeStart", "startParticleSize", "<real>5e4</real>",
                                  &Behaviour::startParticleSize, 1024.0f},
                    SizeLimitCase{"HugeStartVariance", "startParticleSizeVariance",
                                  "<real>1e30</real>", &Behaviour::startParticleSizeVariance,
                                  1024.0f},
                    SizeLimitCase{"HugeFinish", "finishParticleSize", "<integer>100000</integer>",
                                  &Behaviour::finishParticleSize, 1024.0f},
                    SizeLimitCase{"HugeNegativeFinishVariance", "finishParticleSizeVariance",
                                  "<real>-3e5</real>", &Behaviour::finishParticleSizeVariance,
                                  -1024.0f}),
    [](const testing::TestParamInfo<SizeLimitCase>& info) { return std::string(info.param.name); });

// The count alone is within its limit, as 10000 is what larger counts are cut to. The trouble is
// the combination: 10000 particles living 1e-6 each come to 1e10 births a second. The config is
// still returned, and the message appears once.
TEST(ParticleConfig, TooManyBirthsASecondAreSaidOnce) {
    LogCapture log;
    const auto config =
        parseParticleConfig(plist(entry("maxParticles", "<integer>10000</integer>") +
                                  entry("particleLifespan", "<real>1e-6</real>")),
                            kFileName);
    ASSERT_TRUE(config);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("births a second"), std::string::npos) << log.lines()[0];
}

// Takes the good path from disk to picture: read the file, strip the line break, decode, unpack,
// and compare byte for byte.
TEST(ParticleConfig, EmbeddedPictureDecodesToTheExactPngBytes) {
    // Wrapped text, as a property-list writer may produce.
    std::string data = base64(gzip(kWhiteDotPng));
    // insert() throws if the text is shorter than 40 characters. 40 is a multiple of four, so the
    // break falls between two base64 groups.
    data.insert(40, "\n    ");
    const std::string text = plist(entry("textureFileName", "<string>dot.png</string>") +
                                   entry("textureImageData", "<string>" + data + "</string>"));
    const testing_support::ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "dot.plist";
    // The stream is a temporary and closes at the end of this statement, so the text is written
    // out before the file is loaded. Binary mode keeps the line ends as they are.
    std::ofstream(path, std::ios::binary) << text;

    LogCapture log;
    const auto config = loadParticleFile(path.string(), kFileName);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->embeddedTexturePng, kWhiteDotPng);
    EXPECT_EQ(config->textureFileName, "dot.png");
    // The embedded picture and the file name may both be present without a warning.
    EXPECT_TRUE(log.lines().empty());
}

// Tries two ways of failing to read: a path that does not exist, and a directory, which exists but
// holds no file content.
TEST(ParticleConfig, MissingFileGivesOneLogLineNamingTheFile) {
    for (const std::string& path : {std::string("/nonexistent/effect.plist"), testing::TempDir()}) {
        // Created inside the loop, so the count starts from zero for the second path.
        LogCapture log;
        EXPECT_FALSE(loadParticleFile(path, kFileName)) << path;
        ASSERT_EQ(log.lines().size(), 1u) << path;
        EXPECT_NE(log.lines()[0].find(kFileName), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
}  // namespace engine::particles
