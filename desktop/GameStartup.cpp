#include "desktop/GameStartup.h"

#include <filesystem>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/GameState.h"
#include "engine/Engine.h"

namespace driver {
namespace {

std::filesystem::path programDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::string assetsDirFor(const Options& options) {
    if (!options.assetsDir.empty()) {
        return options.assetsDir;
    }
    const std::filesystem::path dir = programDir();
    const std::filesystem::path candidates[] = {
        dir / "assets",
        dir / ".." / "share" / "picture-pairs" / "assets",
        PP_SOURCE_ASSETS_DIR,
    };
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::exists(candidate / "BGM.mp3", error)) {
            return std::filesystem::weakly_canonical(candidate, error).string();
        }
    }
    return PP_SOURCE_ASSETS_DIR;
}

void startGame(const Options& options, std::function<void(std::string_view)> hostTrace) {
    (void)hostTrace;
    for (const auto& [name, value] : options.flags) {
        for (const game::GameFlag& flag : game::kGameFlags) {
            if (name == flag.name) {
                *flag.value = value;
            }
        }
    }
    engine::Engine::get().random().preload(options.randomValues);

    engine_android_app_init();
    auto* app = dynamic_cast<AppDelegate*>(engine::Application::installed());
    app->setFirstScene(game::sceneFactoryNamed(options.startScene));
    app->requestSurfaceAttributes();
    app->onLaunch();
}

}  // namespace driver
