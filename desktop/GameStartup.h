#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/CommandLine.h"
#include "engine/Geometry.h"

namespace engine {
class Director;
class Engine;
}  // namespace engine

namespace driver {

// Where the pictures and sounds are: --assets, else next to the program's build or install.
std::string assetsDirFor(const Options& options);

// The picture pack for an output of `outputPixels`: --density, else the one the output's pixels
// per design unit call for (the design is always 1024 units high).
int pictureDensityFor(const Options& options, engine::Size outputPixels);

// The files of the first screen's pictures, where a session at `pictureDensity` reads them.
std::vector<std::string> firstPicturePaths(const Options& options, int pictureDensity);

enum class HostKind {
    None,     // no host unless --host-classpath names a Java one
    Desktop,  // the desktop's own host: the back key on the title screen closes the game
};

// Has `hostTrace` (may be empty: none) hear "<method> found|missing" for every host lookup.
void traceHostLookups(std::function<void(std::string_view)> hostTrace);

// Connects the host the game calls for ads and the title screen's back key: the Java VM of
// --host-classpath, else the desktop host table for HostKind::Desktop, whose back key asks
// `director` to quit. `hostTrace` (may be empty) hears "<method> found|missing" for every host
// lookup. Returns whether it registered the desktop host table, which the caller clears
// (engine::host::clearNativeHost) before `director` goes.
bool connectHost(const Options& options, HostKind kind,
                 std::function<void(std::string_view)> hostTrace, engine::Director& director);

// Everything the platform does once its view exists: the game-state flags and fixed random
// values asked for, the native start-up entry, the surface request and the launch on `engine`.
void startGame(const Options& options, engine::Engine& engine);

}  // namespace driver
