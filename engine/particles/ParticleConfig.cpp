/*
 * Turns an XML property list of alternating key and value elements into a ParticleConfig. The text
 * passes a tag count, the XML parser and a walk over the top-level dict that collects the values
 * in a DictValues; a structural or type error ends this with one log line and nullopt. Only after
 * the walk are values brought into range and the embedded picture decoded, so a rejected file
 * costs no picture decoding. A key the file leaves out keeps its default from ParticleBehaviour.
 */
#include "engine/particles/ParticleConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/ReadDouble.h"
#include "engine/particles/EmbeddedTexture.h"
#include "engine/particles/ParticleLimits.h"

namespace engine::particles {
namespace {

// Far beyond any real effect, yet small enough that positions and speeds stay finite over any
// particle life.
constexpr float kLargestMagnitude = 1.0e6f;
// Integer keys are read through a double; this keeps the conversion to int defined.
constexpr double kLargestInteger = 1.0e9;
// A description with an embedded picture is some tens of kilobytes.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
// An effect has about fifty keys, four tags each; the game's files have under a hundred tags.
// Counted before the document is built, so that a file of tiny elements within the byte cap
// cannot make millions of nodes.
constexpr std::size_t kMaxTags = 4096;

// Zero and one stand apart from the other accepted factors, which form one run from 0x300 to 0x308
// (768 to 776); 770 and 771 fall inside it.
constexpr int kBlendOne = 1;
constexpr int kBlendZero = 0;
constexpr int kFirstBlendFactor = 0x300;  // source colour
constexpr int kLastBlendFactor = 0x308;   // source alpha saturate

// Ties a key name to the float it fills. The pointer to member lets one loop store values and
// another clamp them without a branch for each key.
struct RealKey {
    const char* name;
    float ParticleBehaviour::*member;
};

using Behaviour = ParticleBehaviour;
// Both storeValue and settleValues run over this table, so a float added here is read and
// range-checked with no further code. Without an entry, its key would be skipped as unknown.
constexpr std::array kRealKeys = {
    RealKey{"duration", &Behaviour::duration},
    RealKey{"particleLifespan", &Behaviour::particleLifespan},
    RealKey{"particleLifespanVariance", &Behaviour::particleLifespanVariance},
    RealKey{"angle", &Behaviour::angle},
    RealKey{"angleVariance", &Behaviour::angleVariance},
    RealKey{"sourcePositionVariancex", &Behaviour::sourcePositionVariancex},
    RealKey{"sourcePositionVariancey", &Behaviour::sourcePositionVariancey},
    RealKey{"startParticleSize", &Behaviour::startParticleSize},
    RealKey{"startParticleSizeVariance", &Behaviour::startParticleSizeVariance},
    RealKey{"finishParticleSize", &Behaviour::finishParticleSize},
    RealKey{"finishParticleSizeVariance", &Behaviour::finishParticleSizeVariance},
    RealKey{"rotationStart", &Behaviour::rotationStart},
    RealKey{"rotationStartVariance", &Behaviour::rotationStartVariance},
    RealKey{"rotationEnd", &Behaviour::rotationEnd},
    RealKey{"rotationEndVariance", &Behaviour::rotationEndVariance},
    RealKey{"startColorRed", &Behaviour::startColorRed},
    RealKey{"startColorGreen", &Behaviour::startColorGreen},
    RealKey{"startColorBlue", &Behaviour::startColorBlue},
    RealKey{"startColorAlpha", &Behaviour::startColorAlpha},
    RealKey{"startColorVarianceRed", &Behaviour::startColorVarianceRed},
    RealKey{"startColorVarianceGreen", &Behaviour::startColorVarianceGreen},
    RealKey{"startColorVarianceBlue", &Behaviour::startColorVarianceBlue},
    RealKey{"startColorVarianceAlpha", &Behaviour::startColorVarianceAlpha},
    RealKey{"finishColorRed", &Behaviour::finishColorRed},
    RealKey{"finishColorGreen", &Behaviour::finishColorGreen},
    RealKey{"finishColorBlue", &Behaviour::finishColorBlue},
    RealKey{"finishColorAlpha", &Behaviour::finishColorAlpha},
    RealKey{"finishColorVarianceRed", &Behaviour::finishColorVarianceRed},
    RealKey{"finishColorVarianceGreen", &Behaviour::finishColorVarianceGreen},
    RealKey{"finishColorVarianceBlue", &Behaviour::finishColorVarianceBlue},
    RealKey{"finishColorVarianceAlpha", &Behaviour::finishColorVarianceAlpha},
    RealKey{"speed", &Behaviour::speed},
    RealKey{"speedVariance", &Behaviour::speedVariance},
    RealKey{"gravityx", &Behaviour::gravityx},
    RealKey{"gravityy", &Behaviour::gravityy},
    RealKey{"radialAcceleration", &Behaviour::radialAcceleration},
    RealKey{"radialAccelVariance", &Behaviour::radialAccelVariance},
    RealKey{"tangentialAcceleration", &Behaviour::tangentialAcceleration},
    RealKey{"tangentialAccelVariance", &Behaviour::tangentialAccelVariance},
    RealKey{"maxRadius", &Behaviour::maxRadius},
    RealKey{"maxRadiusVariance", &Behaviour::maxRadiusVariance},
    RealKey{"minRadius", &Behaviour::minRadius},
    RealKey{"rotatePerSecond", &Behaviour::rotatePerSecond},
    RealKey{"rotatePerSecondVariance", &Behaviour::rotatePerSecondVariance},
};

struct IntegerKey {
    const char* name;
    int ParticleBehaviour::*member;
};

// settleValues does not loop over this table: a new entry is read by storeValue, but needs its own
// range check there.
constexpr std::array kIntegerKeys = {
    IntegerKey{"maxParticles", &Behaviour::maxParticles},
    IntegerKey{"blendFuncSource", &Behaviour::blendFuncSource},
    IntegerKey{"blendFuncDestination", &Behaviour::blendFuncDestination},
};

// What the dict says, before the checks that are applied once the whole file is known good.
struct DictValues {
    ParticleConfig config;
    // Kept as a double until settleValues so that a fraction is not cut to a valid mode: 1.5 is
    // reported as unknown instead of becoming 1, which is radial.
    double emitterType = 0.0;
    // Points into the XML document's memory, so it may be used only while that document lives. It
    // stays empty when the key is absent, which gives no picture and no log line.
    std::string_view textureImageData;
};

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // The last position is an index, hence the plus one: in " 12 " first is 1 and last is 2, so
    // the length is 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A <real> or <integer> holding one finite number that fits a float; nullopt for anything else.
std::optional<double> readNumber(const pugi::xml_node& value) {
    // The element name picks the syntax, not the key's type: an integer element may fill a float,
    // but 12.5 inside one stops at the point and is refused.
    const std::string_view kind = value.name();
    const bool isInteger = kind == "integer";
    if (!isInteger && kind != "real") {
        return std::nullopt;
    }
    std::string_view text = trimmed(value.text().get());
    // "+5" becomes "5", but "+-5" is left whole, since dropping the plus would let it through as
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);  // from_chars takes no explicit plus sign
    }
    const char* const end = text.data() + text.size();
    double number = 0.0;
    std::from_chars_result parsed{};
    if (isInteger) {
        // Wider than the int members, so a large whole number reaches the clamp in storeValue; one
        // beyond long long is refused.
        long long whole = 0;
        parsed = std::from_chars(text.data(), end, whole);
        number = static_cast<double>(whole);
    } else {
        parsed = engine::readDouble(text.data(), end, number);
    }
    // The number must fill the whole text: "12px" leaves ptr at the p and is refused. The float
    // limit matters because storeValue narrows to float, and that conversion is undefined for a
    // double out of float's range.
    if (text.empty() || parsed.ec != std::errc{} || parsed.ptr != end || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return number;
}

// Stores one value; false when it is of the wrong kind for its key. Unknown keys are skipped.
bool storeValue(std::string_view key, const pugi::xml_node& value, DictValues& values) {
    if (key == "textureFileName" || key == "textureImageData") {
        if (std::string_view(value.name()) != "string") {
            return false;
        }
        if (key == "textureFileName") {
            // The name is copied because it leaves with the config, while the picture text is only
            // viewed until it is decoded.
            values.config.textureFileName = value.text().get();
        } else {
            values.textureImageData = value.text().get();
        }
        return true;
    }
    if (key == "emitterType") {
        const std::optional<double> number = readNumber(value);
        // The zero stored after a failed read is never used, because the false result makes
        // parseParticleConfig drop all the values.
        values.emitterType = number.value_or(0.0);
        return number.has_value();
    }
    for (const IntegerKey& integerKey : kIntegerKeys) {
        if (key == integerKey.name) {
            const std::optional<double> number = readNumber(value);
            // Clamping comes before the cast, which drops any fraction: 5000000000 becomes
            // 1000000000 and 12.9 becomes 12.
            values.config.*integerKey.member = static_cast<int>(
                std::clamp(number.value_or(0.0), -kLargestInteger, kLargestInteger));
            return number.has_value();
        }
    }
    for (const RealKey& realKey : kRealKeys) {
        if (key == realKey.name) {
            const std::optional<double> number = readNumber(value);
            // The member pointer belongs to ParticleBehaviour and works on config because
            // ParticleConfig derives from it.
            values.config.*realKey.member = static_cast<float>(number.value_or(0.0));
            return number.has_value();
        }
    }
    return true;
}

// Returns node itself if it is an element, else the next sibling that is one, passing over text
// between tags. A null node at the end of the list is what stops the walk in parseParticleConfig.
pugi::xml_node elementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

bool isKnownBlendFactor(int factor) {
    return factor == kBlendZero || factor == kBlendOne ||
           (factor >= kFirstBlendFactor && factor <= kLastBlendFactor);
}

void clampBlendFactor(int& factor, int fallback, const char* key, const std::string& file) {
    if (!isKnownBlendFactor(factor)) {
        engine::log("particles: %s: %s = %d is no blend factor, using %d", file.c_str(), key,
                    factor, fallback);
        factor = fallback;
    }
}

// These names must match kRealKeys; a size key not listed here would get the much more general
// kLargestMagnitude as its limit.
bool isSizeKey(std::string_view key) {
    return key == "startParticleSize" || key == "startParticleSizeVariance" ||
           key == "finishParticleSize" || key == "finishParticleSizeVariance";
}

// Turns accepted but odd values into safe ones, one log line for each.
void settleValues(DictValues& values, const std::string& file) {
    ParticleConfig& config = values.config;
    for (const RealKey& key : kRealKeys) {
        float& value = config.*key.member;
        const float largest = isSizeKey(key.name) ? kMaxParticleSize : kLargestMagnitude;
        // Testing the magnitude limits both signs, and copysign keeps the direction: a speed of
        // -3000000 becomes -1000000. NaN would pass this test, but readNumber has already refused
        // it.
        if (std::fabs(value) > largest) {
            const float clamped = std::copysign(largest, value);
            engine::log("particles: %s: %s = %g is out of range, using %g", file.c_str(), key.name,
                        static_cast<double>(value), static_cast<double>(clamped));
            value = clamped;
        }
    }
    const int particles = std::clamp(config.maxParticles, 0, kMaxParticlesCap);
    if (particles != config.maxParticles) {
        engine::log("particles: %s: maxParticles = %d is out of range, using %d", file.c_str(),
                    config.maxParticles, particles);
        config.maxParticles = particles;
    }
    if (config.particleLifespan > 0.0f &&
        config.maxParticles / static_cast<double>(config.particleLifespan) > kMaxEmissionRate) {
        engine::log(
            "particles: %s: maxParticles = %d over particleLifespan = %g is too many "
            "births a second, using %g",
            file.c_str(), config.maxParticles, static_cast<double>(config.particleLifespan),
            kMaxEmissionRate);
    }
    // An unknown type needs no assignment, because emitterType already defaults to gravity.
    if (values.emitterType == 1.0) {
        config.emitterType = EmitterType::kRadial;
    } else if (values.emitterType != 0.0) {
        engine::log("particles: %s: emitterType = %g is unknown, using gravity mode", file.c_str(),
                    values.emitterType);
    }
    // Taking the fallbacks from a fresh description keeps them in step with its defaults: a source
    // factor of 5 is replaced by 770.
    const ParticleBehaviour defaults;
    clampBlendFactor(config.blendFuncSource, defaults.blendFuncSource, "blendFuncSource", file);
    clampBlendFactor(config.blendFuncDestination, defaults.blendFuncDestination,
                     "blendFuncDestination", file);
    // Must run while the XML document is alive, as the text is a view into it. A picture that does
    // not decode leaves the bytes empty and the effect is still accepted.
    config.embeddedTexturePng = decodeEmbeddedTexture(values.textureImageData, file);
}

}  // namespace

std::optional<ParticleConfig> parseParticleConfig(std::string_view xmlText,
                                                  std::string_view fileNameForLog) {
    // A string_view need not end in a zero byte, which %s relies on, so the name is copied.
    const std::string file(fileNameForLog);
    // Comments, the XML declaration and a '<' inside CDATA count as well, which can only make the
    // cap stricter.
    if (const auto tags = static_cast<std::size_t>(std::count(xmlText.begin(), xmlText.end(), '<'));
        tags > kMaxTags) {
        engine::log("particles: %s: %zu tags, more than an effect needs (at most %zu)",
                    file.c_str(), tags, kMaxTags);
        return std::nullopt;
    }
    pugi::xml_document document;
    // load_buffer parses its own copy of the text, so the views kept in values depend on document
    // and not on xmlText.
    const pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        engine::log("particles: %s: not well-formed XML (%s at byte %lld)", file.c_str(),
                    parsed.description(), static_cast<long long>(parsed.offset));
        return std::nullopt;
    }
    // child() on a null node gives another null node, so the one test below covers a missing plist
    // as well as a missing dict.
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        engine::log("particles: %s: no <dict> inside a top-level <plist>", file.c_str());
        return std::nullopt;
    }
    DictValues values;
    pugi::xml_node key = elementFrom(dict.first_child());
    // Each turn consumes a key and the element after it. If a key appears twice the later value
    // wins, and an empty dict gives a config of defaults.
    while (key) {
        if (std::string_view(key.name()) != "key") {
            engine::log("particles: %s: <%s> where a <key> belongs", file.c_str(), key.name());
            return std::nullopt;
        }
        const pugi::xml_node value = elementFrom(key.next_sibling());
        // Without the second test the following key would be taken as this one's value, and the
        // pairs after it would shift by one.
        if (!value || std::string_view(value.name()) == "key") {
            engine::log("particles: %s: key \"%s\" has no value", file.c_str(), key.text().get());
            return std::nullopt;
        }
        if (!storeValue(key.text().get(), value, values)) {
            engine::log("particles: %s: key \"%s\" has a value of the wrong kind (<%s>%s</%s>)",
                        file.c_str(), key.text().get(), value.name(), value.text().get(),
                        value.name());
            return std::nullopt;
        }
        // Moving on by sibling steps over an array or dict under an unknown key as a whole.
        key = elementFrom(value.next_sibling());
    }
    settleValues(values, file);
    // A member of a local object is not moved implicitly on return; without std::move the picture
    // bytes would be copied.
    return std::move(values.config);
}

// Checks kind and size first, so a directory or an oversized file is refused before a buffer is
// allocated. The error_code overloads report a failed query without throwing.
std::optional<ParticleConfig> loadParticleFile(const std::string& path,
                                               std::string_view fileNameForLog) {
    const std::string file(fileNameForLog);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        engine::log("particles: %s: no readable file at %s", file.c_str(), path.c_str());
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes) {
        engine::log("particles: %s: unreadable or too large (%s)", file.c_str(), path.c_str());
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    std::ifstream stream(path, std::ios::binary);
    // The read fails if the file could not be opened or gives fewer bytes than size, for instance
    // after shrinking in between. An empty file passes here and is rejected by
    // parseParticleConfig.
    if (!stream.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        engine::log("particles: %s: cannot read (%s)", file.c_str(), path.c_str());
        return std::nullopt;
    }
    return parseParticleConfig(text, fileNameForLog);
}

}  // namespace engine::particles
