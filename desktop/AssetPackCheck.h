#pragma once

#include <optional>
#include <string>

namespace driver {

// Why the folder `dir` cannot be the game's asset pack: it is not there, not a folder (a file,
// a loop of links), cannot be read, or holds none of the game's pictures, sounds or particle
// files, in itself or in its 2x/ pack; nullopt when it can be. A pack missing some files still
// plays: each missing one is said when the game asks for it.
std::optional<std::string> notAnAssetPack(const std::string& dir);

}  // namespace driver
