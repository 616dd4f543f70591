// A particle file may carry its picture as base64 of a gzip-compressed PNG. The text goes through
// base64, gzip and the PNG check, then, as in the game, through the picture loader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Log.h"
#include "engine/particles/EmbeddedTexture.h"
#include "engine/platform/PngCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto png = engine::particles::decodeEmbeddedTexture(text, "fuzz.plist");
    if (!png.empty()) {
        engine::checkPng(std::span<const std::uint8_t>(png));
    }
    return 0;
}
