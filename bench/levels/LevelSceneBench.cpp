#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "scenes/levels/Level_3.h"
#include "tests/support/HeadlessEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine with the game's 768 × 1024 view and its pictures; nothing is drawn, and log
// lines and audio calls are dropped.
class HeadlessGame {
  public:
    HeadlessGame() {
        engine::setLogSink([](std::string_view) {});
    }
    ~HeadlessGame() { engine::setLogSink({}); }

    // Runs a new Level_3 and finishes its board at once: every pair completed in the same frame
    // (16 star emitters), every box growing back and the level-complete presentation started.
    Level_3& runFinishedLevel3() {
        engine::director().runWithScene(Level_3::createScene());
        auto& level =
            dynamic_cast<Level_3&>(*engine::director().runningScene()->children().front());
        frames(1);
        level.Food_Complete_1(0);
        level.Food_Complete_2(0);
        level.Food_Complete_3(0);
        level.Food_Complete_4(0);
        level.Food_Complete_5(0);
        level.Food_Complete_6(0);
        level.Food_Complete_7(0);
        level.Food_Complete_8(0);
        level.ScaleIN(0);
        level.Restart_Game(0);
        return level;
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::director().mainLoop(kFrame);
        }
    }

  private:
    testing_support::HeadlessEngine headless_{LEVELS_BENCH_ASSETS_DIR, [](std::string_view) {}};
};

struct EmitterCount {
    int alive = 0;
    std::size_t particles = 0;
};

EmitterCount countEmitters(const Level_3& level) {
    EmitterCount count;
    for (const auto& child : level.children()) {
        if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(child.get())) {
            count.alive += emitter->isFinished() ? 0 : 1;
            count.particles += emitter->particleCount();
        }
    }
    return count;
}

void BM_BuildLevel3WithCachedTextures(benchmark::State& state) {
    HeadlessGame game;
    // Loads the chocolate pictures and every box colour into the texture cache.
    for (std::uint32_t colourDraw = 0; colourDraw < 8; ++colourDraw) {
        engine::Engine::get().random().preload({0, colourDraw});
        Level_3::createScene();
    }
    constexpr std::size_t kBatch = 16;
    std::vector<engine::RefPtr<engine::Scene>> built;
    built.reserve(kBatch);
    for (auto _ : state) {
        built.push_back(Level_3::createScene());
        if (built.size() == kBatch) {
            state.PauseTiming();
            built.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BuildLevel3WithCachedTextures)->Unit(benchmark::kMicrosecond);

// The first 12 frames after the board is finished: all 16 emitters emit, every action runs.
void BM_FrameOfFinishedLevel3WithLiveStars(benchmark::State& state) {
    constexpr int kFramesPerBoard = 12;
    std::unique_ptr<HeadlessGame> game;
    Level_3* level = nullptr;
    int framesLeft = 0;
    EmitterCount seen;
    for (auto _ : state) {
        if (framesLeft == 0) {
            state.PauseTiming();
            game.reset();
            game = std::make_unique<HeadlessGame>();
            level = &game->runFinishedLevel3();
            framesLeft = kFramesPerBoard;
            state.ResumeTiming();
        }
        engine::director().mainLoop(kFrame);
        if (--framesLeft == 0) {
            state.PauseTiming();
            seen = countEmitters(*level);
            state.ResumeTiming();
        }
    }
    state.counters["emittersAlive"] = seen.alive;
    state.counters["particles"] = static_cast<double>(seen.particles);
}
BENCHMARK(BM_FrameOfFinishedLevel3WithLiveStars)->Unit(benchmark::kMicrosecond);

// Long after the board was finished: every emitter and every action has ended.
void BM_FrameOfFinishedLevel3AfterTheStars(benchmark::State& state) {
    HeadlessGame game;
    const Level_3& level = game.runFinishedLevel3();
    HeadlessGame::frames(5 * 60);
    const EmitterCount count = countEmitters(level);
    if (count.alive != 0) {
        state.SkipWithError("star emitters still alive after 5 s");
        return;
    }
    for (auto _ : state) {
        engine::director().mainLoop(kFrame);
    }
    state.counters["emittersAlive"] = count.alive;
}
BENCHMARK(BM_FrameOfFinishedLevel3AfterTheStars)->Unit(benchmark::kMicrosecond);

}  // namespace
