// The texture cache's cost: every picture of the pack decoded and uploaded once, into a fresh
// cache on SDL's software renderer, as the game's first use of each picture pays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace {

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
        engine::TextureCache cache(loader, PP_ASSETS_DIR);
        pixels = 0;
        loaded = 0;
        for (const std::string& file : files) {
            if (const auto texture = cache.get(file)) {
                pixels +=
                    static_cast<double>(texture->pixelSize().width * texture->pixelSize().height);
                ++loaded;
            }
        }
        state.PauseTiming();
        cache.clear();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(loaded);
    state.counters["texture_MiB"] = pixels * 4 / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadEveryPictureOnce)->Unit(benchmark::kMillisecond);

}  // namespace
