/*
 * Runs a whole game session without a window and records which asset files it asks for. The
 * constructor resets the game state and wraps the headless backends, so that picture requests and
 * audio lines pass through noteFile and noteSound on their way. Particle files are found by
 * walking the running scene after each frame. All three routes feed filesUsed_, while output still
 * reaches the caller's sink.
 */
#include "tests/reliability/GameHarness.h"

#include <algorithm>
#include <filesystem>
#include <variant>

#include "app/GameState.h"
#include "engine/Director.h"
#include "engine/particles/ParticleEmitter.h"
#include "tests/support/ForwardingImageLoader.h"

namespace reliability {
namespace {

constexpr engine::Size kDefaultFrame{768, 1024};
constexpr std::size_t kEmbeddedPictures = 8;
// The game names about a hundred pictures; missing ones are cached too, as failures.
constexpr std::size_t kPicturesTheGameNames = 128;

// Passes every request on and tells which file was asked for.
class ObservedImageLoader final : public test_support::ForwardingImageLoader {
  public:
    ObservedImageLoader(std::unique_ptr<engine::ImageLoader> inner,
                        std::function<void(std::string_view)> onFile)
        : ForwardingImageLoader(std::move(inner)), onFile_(std::move(onFile)) {}

    engine::LoadedPicture loadFile(const std::string& path, std::uint64_t roomPixels) override {
        // Noted before loading, so a file that is missing or damaged counts as asked for.
        onFile_(path);
        return ForwardingImageLoader::loadFile(path, roomPixels);
    }

  private:
    std::function<void(std::string_view)> onFile_;
};

}  // namespace

driver::ParsedOptions headlessOptions(const std::vector<std::string>& driverArguments) {
    std::vector<std::string> arguments{"--headless"};
    arguments.insert(arguments.end(), driverArguments.begin(), driverArguments.end());
    return driver::parseCommandLine(arguments);
}

std::size_t textureBoundFor(const std::string& assetsDir) {
    std::error_code error;
    std::size_t count = 0;
    // A directory that cannot be opened sets error and gives an empty loop, so the bound falls
    // back to 128 + 8 = 136. With 200 files it is 208.
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir, error)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return std::max(count, kPicturesTheGameNames) + kEmbeddedPictures;
}

GameHarness::GameHarness(const driver::Options& options, OutputSink sink)
    : sink_(std::move(sink)),
      assetsDir_(driver::assetsDirFor(options)),
      player_([this](std::string_view channel, std::string_view text) { sink_(channel, text); }) {
    // Comes before the session is built, so that it does not start from what an earlier harness in
    // the same process left behind.
    game::resetGameState();
    const driver::OutputSink output = [this](std::string_view channel, std::string_view text) {
        if (channel == "audio") {
            noteSound(text);
        }
        sink_(channel, text);
    };
    const driver::BackendFactory headless = driver::headlessBackends(output);
    // Holds headless by reference, so it may only be called while this constructor runs. The image
    // loader made below keeps this, so the harness must outlive it and stay at the same address.
    const auto backends = [this, &headless](const std::string& assetsDir) {
        engine::Backends observed = headless(assetsDir);
        observed.images = std::make_unique<ObservedImageLoader>(
            std::move(observed.images), [this](std::string_view path) { noteFile(path); });
        return observed;
    };
    const engine::Size frame = options.frameSize.value_or(kDefaultFrame);
    session_ = std::make_unique<driver::GameSession>(
        options, driver::SessionSetup{backends, frame, driver::pictureDensityFor(options, frame),
                                      driver::HostKind::None, output, driver::kEveryChannel});
}

GameHarness::~GameHarness() = default;

void GameHarness::frame() {
    player_.frame(engine());
    // There may be no running scene.
    if (const engine::Scene* scene = engine::director().runningScene()) {
        noteEmitterFiles(*scene);
    }
}

void GameHarness::run(const driver::ScriptStep& step,
                      const driver::ScriptPlayer::FrameHooks& hooks) {
    if (const auto* change = std::get_if<driver::Lifecycle>(&step)) {
        inBackground_ = change->toBackground;
    }
    player_.run(engine(), step,
                {hooks.before, [&] {
                     // Looks after every frame and not just at the end of the step, since a
                     // short-lived emitter could come and go within one step. An unset after hook
                     // answers true.
                     if (const engine::Scene* scene = engine::director().runningScene()) {
                         noteEmitterFiles(*scene);
                     }
                     return !hooks.after || hooks.after();
                 }});
}

// Keeps names relative to the assets directory: with "assets", "assets/a.png" becomes "a.png". A
// path from elsewhere is kept whole.
void GameHarness::noteFile(std::string_view path) {
    const std::string prefix = assetsDir_ + "/";
    if (path.substr(0, prefix.size()) == prefix) {
        path.remove_prefix(prefix.size());
    }
    filesUsed_.emplace(path);
}

void GameHarness::noteSound(std::string_view audioLine) {
    // The space at the end of each verb keeps longer verbs from matching. From "playEffect pop.wav
    // 1" this takes "pop.wav"; with no second space, find gives npos and the whole rest is the
    // name.
    for (const std::string_view verb : {"playMusic ", "playEffect "}) {
        if (audioLine.substr(0, verb.size()) == verb) {
            const std::string_view rest = audioLine.substr(verb.size());
            filesUsed_.emplace(rest.substr(0, rest.find(' ')));
        }
    }
}

void GameHarness::noteEmitterFiles(const engine::Node& node) {
    if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(&node)) {
        filesUsed_.insert(emitter->file());
    }
    // Goes on below an emitter too, as it may have children of its own.
    for (const auto& child : node.children()) {
        noteEmitterFiles(*child);
    }
}

}  // namespace reliability
