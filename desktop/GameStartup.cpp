/*
 * Finds the asset pack and picture density for a session, connects the host, and launches the
 * game. A session calls assetsDirFor while its engine is built, then connectHost, then startGame,
 * since launching the game may already look up host methods. firstPicturePaths resolves the same
 * picture list that startGame gives the texture cache, so both agree on what the first screen
 * needs.
 */
#include "desktop/GameStartup.h"

#include <filesystem>
#include <system_error>

#include "app/AdCall_Jni.h"
#include "app/GameLayer.h"
#include "app/GameState.h"
#include "desktop/AssetPackCheck.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/PictureDensity.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "engine/host/DesktopJvm.h"
#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"
#include "shell/AppDelegate.h"
#include "shell/SceneCatalog.h"

namespace driver {
namespace {

// Reads the Linux link to the running program. If that fails the path is empty, and the first
// candidate below becomes "assets" relative to the working directory.
std::filesystem::path programDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::string assetsDirFor(const Options& options) {
    // A folder given by the user is taken as it is, without the check the candidates go through.
    if (!options.assetsDir.empty()) {
        return options.assetsDir;
    }
    const std::filesystem::path dir = programDir();
    const std::filesystem::path candidates[] = {
        dir / "assets",
        dir / PP_INSTALLED_ASSETS_DIR,
        PP_SOURCE_ASSETS_DIR,
    };
    // Any of the game's files marks the pack: a browser streams some of them in after the start.
    for (const auto& candidate : candidates) {
        // The first folder that passes wins, so a pack next to the program is preferred to an
        // installed one, and that to the source tree.
        if (!notAnAssetPack(candidate.string())) {
            std::error_code error;
            return std::filesystem::weakly_canonical(candidate, error).string();
        }
    }
    // With no pack found the caller still gets a path, which need not hold one.
    return PP_SOURCE_ASSETS_DIR;
}

int pictureDensityFor(const Options& options, engine::Size outputPixels) {
    // Only the height counts: an output 2048 pixels high has 2 pixels per design unit, whatever
    // its width.
    return options.density.value_or(
        engine::pictureDensityFor(outputPixels.height / game::GameLayer::kDesignHeight));
}

std::vector<std::string> firstPicturePaths(const Options& options, int pictureDensity) {
    const std::string assetsDir = assetsDirFor(options);
    std::vector<std::string> paths = game::firstPicturesOf(options.startScene);
    for (std::string& file : paths) {
        file = engine::picturePathIn(assetsDir, pictureDensity, file);
    }
    return paths;
}

void traceHostLookups(std::function<void(std::string_view)> hostTrace) {
    // Calling an empty function would throw, so an empty trace removes the observer instead of
    // being wrapped in one.
    if (!hostTrace) {
        engine::host::setLookupObserver({});
        return;
    }
    engine::host::setLookupObserver(
        [trace = std::move(hostTrace)](std::string_view method, bool found) {
            trace(std::string(method) + (found ? " found" : " missing"));
        });
}

bool connectHost(const Options& options, HostKind kind,
                 std::function<void(std::string_view)> hostTrace, engine::Director& director) {
    // Set before the host is connected, so that lookups from here on are heard. An empty trace
    // leaves the current observer alone.
    if (hostTrace) {
        traceHostLookups(std::move(hostTrace));
    }
    // A Java host takes precedence over `kind`. The result is false because there is no native
    // table to clear later.
    if (!options.hostClasspath.empty()) {
        engine::host::attachDesktopJvm(options.hostClasspath);
        return false;
    }
    if (kind == HostKind::Desktop) {
        // What an Android activity does when it finishes: the game closes; there are no ads.
        using engine::host::NativeHostMethod;
        // The ad methods are registered although they do nothing, so that looking them up
        // succeeds; the availability query answers that no ad is ready.
        engine::host::registerNativeHost(
            AdCall_Jni::kHostClassPath,
            {NativeHostMethod::voidMethod("BackButtonClicked",
                                          [&director] { director.requestQuit(); }),
             NativeHostMethod::booleanMethod("isInterstitialAvailable", [] { return false; }),
             NativeHostMethod::voidMethod("showInterstitial", [] {}),
             NativeHostMethod::voidMethod("bannerEnabled", [] {}),
             NativeHostMethod::voidMethod("showChartboostInterstitial", [] {}),
             NativeHostMethod::voidMethod("showChartBoostRewardVideo", [] {}),
             NativeHostMethod::voidMethod("showAppLovinInterstitial", [] {})});
        return true;
    }
    return false;
}

void startGame(const Options& options, engine::Engine& engine) {
    for (const auto& [name, value] : options.flags) {
        // A name that matches no flag is skipped without a message.
        if (std::int32_t* flag = game::flagNamed(name)) {
            *flag = value;
        }
    }
    engine.random().preload(options.randomValues);

    engine_android_app_init();
    // The installed application is fetched only after the native entry point above has run.
    auto* app = dynamic_cast<AppDelegate*>(engine::Application::installed());
    app->setFirstScene(app->sceneFactoryNamed(options.startScene));
    // The first scene and its pictures are set before onLaunch, which starts the game with them.
    engine.textures().setScreenPictures(game::firstPicturesOf(options.startScene));
    app->requestSurfaceAttributes();
    app->onLaunch(engine);
}

}  // namespace driver
