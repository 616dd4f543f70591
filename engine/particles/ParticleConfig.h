#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/ParticleBehaviour.h"

namespace engine::particles {

// A parsed particle description file: the behaviour plus the particle's picture.
struct ParticleConfig : ParticleBehaviour {
    // Picture among the assets; empty when the file names none.
    std::string textureFileName;
    // PNG bytes from textureImageData; empty when absent or undecodable.
    std::vector<std::uint8_t> embeddedTexturePng;
};

// Parses a property-list particle description. Broken XML, no top-level dict, a key without a
// value or a value of the wrong kind give one log line naming fileNameForLog and nullopt.
// Out-of-range numbers are clamped and an undecodable picture is dropped, each with a log line.
std::optional<ParticleConfig> parseParticleConfig(std::string_view xmlText,
                                                  std::string_view fileNameForLog);

// Reads and parses the file at path; a missing or unreadable file is one log line and nullopt.
std::optional<ParticleConfig> loadParticleFile(const std::string& path,
                                               std::string_view fileNameForLog);

}  // namespace engine::particles
