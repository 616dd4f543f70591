// Frame cost on the real renderer: a full Level_3 with a star burst at every card, the animating
// title, and moving sprites drawn through the engine against the same sprites drawn with plain
// SDL calls.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/GameState.h"
#include "desktop/CommandLine.h"
#include "desktop/GameSession.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/PictureDensity.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "scenes/levels/Level_3.h"

namespace {

constexpr engine::Size kFrame{576, 1024};
constexpr float kStep = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

enum RendererKind { kSoftware = 0, kAccelerated = 1 };

// An SDL renderer with nothing on screen: software on a picture in memory, or whatever SDL
// accelerates on its offscreen video driver (OpenGL on Mesa here).
class RenderTarget {
  public:
    explicit RenderTarget(RendererKind kind, engine::Size frame = kFrame) {
        if (kind == kSoftware) {
            canvas_ = engine::sdl::OffscreenCanvas::create(frame);
        } else {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            window_ = engine::sdl::SdlWindow::open("bench", frame);
        }
    }

    bool ok() const { return canvas_ || window_; }
    SDL_Renderer& renderer() const { return canvas_ ? canvas_->renderer() : window_->renderer(); }
    // Waits until the frame's drawing is done: reading a pixel back needs all of it.
    void finishFrame() const {
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(&renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

  private:
    engine::sdl::SdlRuntime runtime_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
};

// Pictures for the target's SDL renderer, and a silent sound backend.
engine::Backends backendsFor(const RenderTarget& target, const std::string& assetsDir) {
    engine::Backends backends = engine::headless::makeBackends(assetsDir, {});
    backends.images = std::make_unique<engine::sdl::SdlImageLoader>(target.renderer());
    return backends;
}

// The engine drawing into a target through the SDL renderer.
class BenchEngine {
  public:
    BenchEngine(const RenderTarget& target, const std::string& assetsDir,
                engine::Size frame = kFrame, int pictureDensity = engine::kSingleDensity) {
        engine::Backends backends = backendsFor(target, assetsDir);
        backends.pictureDensity = pictureDensity;
        engine_ = std::make_unique<engine::Engine>(std::move(backends));
        engine::director().setView(std::make_unique<engine::GLView>("bench", frame));
        renderer_ = std::make_unique<engine::sdl::SdlRenderer>(target.renderer());
    }
    ~BenchEngine() { engine::director().shutdown(); }

    engine::sdl::SdlRenderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};

// The game from its real start-up on the game's asset pack, drawing into a target, silent.
class BenchGame {
  public:
    BenchGame(const RenderTarget& target, const driver::Options& options, engine::Size frame)
        : session_(options, {[&target](const std::string& assetsDir) {
                                 return backendsFor(target, assetsDir);
                             },
                             frame,
                             driver::pictureDensityFor(options, frame),
                             driver::HostKind::None,
                             {},
                             driver::kNoChannel}),
          renderer_(target.renderer()) {}

    engine::sdl::SdlRenderer& renderer() { return renderer_; }

  private:
    driver::GameSession session_;
    engine::sdl::SdlRenderer renderer_;
};

// A new process's game state and the options that start `scene` from the pack of `pictureDensity`.
driver::Options freshGameOn(const char* scene, int pictureDensity) {
    game::resetGameState();
    driver::Options options;
    options.assetsDir = PP_ASSETS_DIR;
    options.density = pictureDensity;
    options.startScene = scene;
    return options;
}

// `frame` pixels with the pictures of the `pictureDensity` pack.
void level3FrameWithEveryBurstAlive(benchmark::State& state, engine::Size frame,
                                    int pictureDensity) {
    RenderTarget target(kSoftware, frame);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    driver::Options options = freshGameOn("Level_3", pictureDensity);
    options.randomValues = {0, 0};
    options.flags = {{"FRUIT", 1}};
    BenchGame bench(target, options, frame);
    engine::Director& director = engine::director();
    for (int frame = 0; frame < 30; ++frame) {
        director.mainLoop(kStep);
    }
    auto* level = dynamic_cast<Level_3*>(
        const_cast<game::GameLayer*>(game::screenOf(director.runningScene())));
    if (!level) {
        state.SkipWithError("Level_3 did not start");
        return;
    }

    // A burst lasts about 0.9 s; new ones every half second keep all sixteen going.
    constexpr int kRespawnFrames = 30;
    std::vector<engine::ParticleEmitter*> bursts;
    long frames = 0;
    double particles = 0;
    for (auto _ : state) {
        if (frames % kRespawnFrames == 0) {
            state.PauseTiming();
            for (engine::ParticleEmitter* burst : bursts) {
                burst->removeFromParent();
            }
            bursts.clear();
            for (engine::Sprite* card : level->foodSprites) {
                engine::RefPtr<engine::ParticleEmitter> burst =
                    engine::ParticleEmitter::create("Star.plist");
                burst->setPosition(card->position());
                bursts.push_back(burst.get());
                level->addChild(std::move(burst));
            }
            state.ResumeTiming();
        }
        director.mainLoop(kStep);
        director.drawFrame(bench.renderer());
        target.finishFrame();
        for (const engine::ParticleEmitter* burst : bursts) {
            particles += static_cast<double>(burst->particleCount());
        }
        ++frames;
    }
    state.counters["particles"] = benchmark::Counter(particles / static_cast<double>(frames));
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
void BM_Level3FrameWithEveryBurstAlive(benchmark::State& state) {
    level3FrameWithEveryBurstAlive(state, kFrame, engine::kSingleDensity);
}
BENCHMARK(BM_Level3FrameWithEveryBurstAlive)->Unit(benchmark::kMillisecond);

// The same board on a screen of twice the pixels each way, from the 2x pictures.
void BM_Level3FrameWithEveryBurstAliveAt2x(benchmark::State& state) {
    level3FrameWithEveryBurstAlive(state, {kFrame.width * 2, kFrame.height * 2},
                                   engine::kDoubleDensity);
}
BENCHMARK(BM_Level3FrameWithEveryBurstAliveAt2x)->Unit(benchmark::kMillisecond);

// The title once its entry is over: the logo pulsing and wobbling, the play button pulsing, the
// stars twinkling, every frame drawn in full, on the window's 768 × 1024.
void BM_TitleFrameInSoftware(benchmark::State& state) {
    constexpr engine::Size kWindow{768, 1024};
    RenderTarget target(kSoftware, kWindow);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    const driver::Options options = freshGameOn("HelloWorld", engine::kSingleDensity);
    BenchGame bench(target, options, kWindow);
    engine::Director& director = engine::director();
    for (int frame = 0; frame < 90; ++frame) {
        director.mainLoop(kStep);
    }
    for (auto _ : state) {
        director.mainLoop(kStep);
        director.drawFrame(bench.renderer());
        target.finishFrame();
    }
}
BENCHMARK(BM_TitleFrameInSoftware)->Unit(benchmark::kMillisecond);

// A board of sixteen cards from a pack whose pictures are each a 4096 × 4096 picture drawn four
// times smaller (1024 × 1024 texels): every card is drawn 4096 pixels a side over the window's
// 768 × 1024, as the game lays such a picture out; with `bursts`, a star burst over each card,
// drawn between it and the next.
void cardsFarLargerThanTheWindow(benchmark::State& state, bool bursts) {
    constexpr engine::Size kWindow{768, 1024};
    constexpr int kTexels = 1024;
    constexpr int kCards = 16;
    RenderTarget target(kSoftware, kWindow);
    if (!target.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "picture-pairs-large-cards-bench";
    std::filesystem::create_directories(dir);
    engine::sdl::SurfaceHandle card(
        SDL_CreateRGBSurfaceWithFormat(0, kTexels, kTexels, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(card.get(), nullptr, SDL_MapRGBA(card->format, 120, 40, 70, 255));
    IMG_SavePNG(card.get(), (dir / "card.png").c_str());
    for (const char* file : {"Star.plist", "particle_star.png"}) {
        std::filesystem::copy_file(std::filesystem::path(PP_ASSETS_DIR) / file, dir / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    {
        BenchEngine bench(target, dir.string(), kWindow);
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        for (int i = 0; i < kCards; ++i) {
            const engine::Vec2 at{static_cast<float>(160 + 150 * (i % 4)),
                                  static_cast<float>(270 + 158 * (i / 4 % 4))};
            engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("card.png");
            sprite->setPosition(at);
            sprite->setScale(4, 4);
            scene->addChild(sprite);
            if (bursts) {
                engine::RefPtr<engine::ParticleEmitter> burst =
                    engine::ParticleEmitter::create("Star.plist");
                burst->setPosition(at);
                scene->addChild(std::move(burst));
            }
        }
        engine::director().runWithScene(scene);
        // Bursts well under way, still alive.
        for (int frame = 0; frame < 20; ++frame) {
            engine::director().mainLoop(kStep);
        }
        for (auto _ : state) {
            engine::director().drawFrame(bench.renderer());
            target.finishFrame();
        }
    }
    std::filesystem::remove_all(dir);
}
void BM_CardsFarLargerThanTheWindow(benchmark::State& state) {
    cardsFarLargerThanTheWindow(state, false);
}
BENCHMARK(BM_CardsFarLargerThanTheWindow)->Unit(benchmark::kMillisecond);
void BM_CardsFarLargerThanTheWindowWithBursts(benchmark::State& state) {
    cardsFarLargerThanTheWindow(state, true);
}
BENCHMARK(BM_CardsFarLargerThanTheWindowWithBursts)->Unit(benchmark::kMillisecond);

// Sprite i at frame f: spread over the screen, each drifting at its own speed, wrapping round.
engine::Vec2 spritePosition(int i, long frame) {
    const float x0 = static_cast<float>((i * 97) % 576);
    const float y0 = static_cast<float>((i * 61) % 1024);
    const float vx = static_cast<float>(1 + i % 5);
    const float vy = static_cast<float>(1 + i % 3);
    return {std::fmod(x0 + vx * static_cast<float>(frame), 576.0f),
            std::fmod(y0 + vy * static_cast<float>(frame), 1024.0f)};
}

// Fully opaque like most of the game's pictures: a faded sprite takes SDL's generic software
// blitter, several times slower on both paths.
constexpr std::uint8_t kSpriteOpacity = 255;
constexpr int kSpriteSize = 64;

// A 64 × 64 soft disc with an alpha edge, written where the texture cache finds it.
void writeDisc(const std::filesystem::path& file) {
    engine::sdl::SurfaceHandle disc(
        SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            const auto alpha =
                static_cast<Uint8>(std::lround(std::clamp(1.0f - d, 0.0f, 1.0f) * 255));
            static_cast<Uint32*>(disc->pixels)[y * disc->pitch / 4 + x] = SDL_MapRGBA(
                disc->format, 250, static_cast<Uint8>(120 + x), static_cast<Uint8>(60 + y), alpha);
        }
    }
    IMG_SavePNG(disc.get(), file.c_str());
}

class SpriteScene {
  public:
    explicit SpriteScene(RendererKind kind) : target_(kind) {
        if (!target_.ok()) {
            return;
        }
        dir_ = std::filesystem::temp_directory_path() / "picture-pairs-render-bench";
        std::filesystem::create_directories(dir_);
        writeDisc(dir_ / "disc.png");
        bench_ = std::make_unique<BenchEngine>(target_, dir_.string());
        texture_ = engine::Engine::get().textures().get("disc.png");
    }
    ~SpriteScene() {
        bench_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    bool ok() const { return texture_ != nullptr; }
    const RenderTarget& target() const { return target_; }
    BenchEngine& bench() { return *bench_; }
    SDL_Texture* texture() const {
        return static_cast<const engine::sdl::SdlTexture&>(*texture_).handle();
    }

  private:
    RenderTarget target_;
    std::filesystem::path dir_;
    std::unique_ptr<BenchEngine> bench_;
    std::shared_ptr<engine::Texture> texture_;
};

using BenchClock = std::chrono::steady_clock;

// N moving sprites drawn twice a frame, once through the engine (nodes, the scene walk, the
// renderer) and once with plain SDL calls, on the same renderer and in turn, so that both see the
// same machine load. Each drawing ends when its pixels are done.
void BM_SpritesEngineAgainstPlainSdl(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SpriteScene scene(static_cast<RendererKind>(state.range(1)));
    if (!scene.ok()) {
        state.SkipWithError("renderer not available");
        return;
    }
    engine::RefPtr<engine::Scene> root = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < count; ++i) {
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("disc.png");
        sprite->setOpacity(kSpriteOpacity);
        sprites.push_back(sprite.get());
        root->addChild(std::move(sprite));
    }
    engine::Director& director = engine::director();
    director.runWithScene(root);
    SDL_Renderer& renderer = scene.target().renderer();
    SDL_Texture* texture = scene.texture();
    std::vector<engine::Vec2> positions(static_cast<std::size_t>(count));

    const auto throughEngine = [&] {
        for (int i = 0; i < count; ++i) {
            sprites[static_cast<std::size_t>(i)]->setPosition(
                positions[static_cast<std::size_t>(i)]);
        }
        director.drawFrame(scene.bench().renderer());
        scene.target().finishFrame();
    };
    const auto plainSdl = [&] {
        constexpr float kHalf = kSpriteSize / 2.0f;
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
        for (const engine::Vec2& p : positions) {
            SDL_SetTextureAlphaMod(texture, kSpriteOpacity);
            const SDL_FRect target{p.x - kHalf, kFrame.height - p.y - kHalf, kSpriteSize,
                                   kSpriteSize};
            SDL_RenderCopyF(&renderer, texture, nullptr, &target);
        }
        scene.target().finishFrame();
    };
    const auto timed = [](const auto& draw) {
        const BenchClock::time_point start = BenchClock::now();
        draw();
        return std::chrono::duration<double>(BenchClock::now() - start).count();
    };

    double engineSeconds = 0;
    double plainSeconds = 0;
    long frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            positions[static_cast<std::size_t>(i)] = spritePosition(i, frame);
        }
        // Taking turns at going first, so neither gains from the other's warm caches.
        const bool engineFirst = frame % 2 == 0;
        const double first = engineFirst ? timed(throughEngine) : timed(plainSdl);
        const double second = engineFirst ? timed(plainSdl) : timed(throughEngine);
        engineSeconds += engineFirst ? first : second;
        plainSeconds += engineFirst ? second : first;
        state.SetIterationTime(first + second);
        ++frame;
    }
    const double engineFrame = engineSeconds / static_cast<double>(frame);
    const double plainFrame = plainSeconds / static_cast<double>(frame);
    state.counters["engine_ms"] = engineFrame * 1e3;
    state.counters["plain_ms"] = plainFrame * 1e3;
    state.counters["ratio"] = engineFrame / plainFrame;
    // How many sprites one 60 Hz frame holds through the engine, if cost grows with the count.
    state.counters["engine_fit_16.7ms"] =
        static_cast<double>(count) * kFrameBudgetSeconds / engineFrame;
}
BENCHMARK(BM_SpritesEngineAgainstPlainSdl)
    ->ArgsProduct({{250, 500, 1000, 2000, 4000}, {kSoftware, kAccelerated}})
    ->ArgNames({"sprites", "accelerated"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
