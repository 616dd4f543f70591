// The texture cache's cost: every picture of the pack decoded and uploaded once, into a fresh
// cache on SDL's software renderer, as the game's first use of each picture pays it; and one
// picture far larger than any the game draws, made as small as it is drawn.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace {

// Sorted because directory iteration has no fixed order, and each run should load the pictures in
// the same sequence. With the error code, a folder that can't be opened gives an empty list
// instead of an exception, and the benchmark then skips.
std::vector<std::string> pictureFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PP_ASSETS_DIR, error)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void BM_LoadEveryPictureOnce(benchmark::State& state) {
    // Declared before the canvas and loader, so it is destroyed after them.
    engine::sdl::SdlRuntime runtime;
    const auto canvas = engine::sdl::OffscreenCanvas::create({768, 1024});
    const std::vector<std::string> files = pictureFiles();
    if (!runtime.ok() || !canvas || files.empty()) {
        state.SkipWithError("no software renderer or no pictures");
        return;
    }
    engine::sdl::SdlImageLoader loader(canvas->renderer());
    double pixels = 0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        // A new cache for each pass makes every picture a first use; a shared one would answer
        // later passes from memory.
        engine::TextureCache cache(loader, PP_ASSETS_DIR);
        // Reset each pass, so the counters describe one load of the pack and don't grow with the
        // iteration count.
        pixels = 0;
        loaded = 0;
        for (const std::string& file : files) {
            if (const auto texture = cache.get(file)) {
                pixels +=
                    static_cast<double>(texture->pixelSize().width * texture->pixelSize().height);
                ++loaded;
            }
        }
        // Releasing the textures is kept out of the measured time, and the cache's destructor then
        // finds it already emptied.
        state.PauseTiming();
        cache.clear();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(loaded);
    // Four bytes a pixel: a 1024 × 1024 picture counts as 4 MiB.
    state.counters["texture_MiB"] = pixels * 4 / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadEveryPictureOnce)->Unit(benchmark::kMillisecond);

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, while the CRC covers type and data, so the type's offset is noted after the length is
// written.
void appendChunk(std::vector<std::uint8_t>& png, const char* type,
                 const std::vector<std::uint8_t>& data) {
    // PNG numbers are big-endian: 4096 is written as 0, 0, 0x10, 0.
    const auto word = [&png](std::uint32_t value) {
        png.insert(png.end(), {std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                               std::uint8_t(value >> 8), std::uint8_t(value)});
    };
    word(static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    word(static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, png.size() - typeAt)));
}

// A 4096 × 4096 RGBA picture of one colour, as a pack not made for the game brings (72 KB).
std::vector<std::uint8_t> oversizedPng() {
    constexpr std::uint32_t kSide = 4096;
    std::vector<std::uint8_t> raw;
    raw.reserve((kSide * 4 + 1) * kSide);
    for (std::uint32_t y = 0; y < kSide; ++y) {
        // Each PNG row starts with a filter byte, 0 for unfiltered, hence the + 1 in the reserved
        // size.
        raw.push_back(0);
        for (std::uint32_t x = 0; x < kSide; ++x) {
            raw.insert(raw.end(), {120, 40, 70, 255});
        }
    }
    // Room for the worst case; compress2 then overwrites packedSize with the length really used,
    // and the buffer is cut to it.
    uLongf packedSize = compressBound(raw.size());
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), raw.size(), 9);
    packed.resize(packedSize);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width and height of 4096, 8 bits a channel, colour type 6 (RGBA), then default compression
    // and filtering, not interlaced.
    appendChunk(png, "IHDR", {0, 0, 0x10, 0, 0, 0, 0x10, 0, 8, 6, 0, 0, 0});
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

void BM_OversizedPictureReduced(benchmark::State& state) {
    engine::sdl::SdlRuntime runtime;
    const auto canvas = engine::sdl::OffscreenCanvas::create({768, 1024});
    if (!runtime.ok() || !canvas) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::sdl::SdlImageLoader loader(canvas->renderer());
    // Built once ahead of the loop, so compressing it isn't timed.
    const std::vector<std::uint8_t> png = oversizedPng();
    for (auto _ : state) {
        const engine::LoadedPicture picture = loader.loadPngBytes(png, engine::kAnyPictureRoom);
        if (!picture.texture) {
            state.SkipWithError(picture.problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(picture.texture.get());
    }
}
BENCHMARK(BM_OversizedPictureReduced)->Unit(benchmark::kMillisecond);

}  // namespace
