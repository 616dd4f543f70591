/*
 * Finds, decodes and keeps pictures within a memory budget. A request is answered from the map if
 * it can be; otherwise room is made, the loader is told how many pixels are left, and keep()
 * counts and stores the result. Pictures decoded ahead are reserved in the same budget by
 * isArriving() and released when they are taken or another screen is announced. The budget's count
 * must change together with the two maps, or the room it reports drifts.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

// With dir "assets", "a.png" becomes "assets/a.png", while "/tmp/a.png" is absolute and stays as
// it is.
std::string pathIn(const std::string& dir, const std::string& file) {
    if (dir.empty() || (!file.empty() && file.front() == '/')) {
        return file;
    }
    return dir + "/" + file;
}

bool exists(const std::string& path) {
    // With an error code passed in, a path that cannot be examined counts as absent and does not
    // throw.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The picture is missing from the density's pack but the 1x pack has it.
bool fallsBackToSingle(const std::string& assetsDir, int density, const std::string& file) {
    return density != kSingleDensity && !exists(pathIn(picturePackDir(assetsDir, density), file)) &&
           exists(pathIn(assetsDir, file));
}

}  // namespace

// A picture missing from both packs gets the path in the density's own pack, so loading fails
// there.
std::string picturePathIn(const std::string& assetsDir, int density, const std::string& file) {
    return fallsBackToSingle(assetsDir, density, file)
               ? pathIn(assetsDir, file)
               : pathIn(picturePackDir(assetsDir, density), file);
}

TextureCache::TextureCache(ImageLoader& loader, std::string assetsDir, int density,
                           TextureBudget budget)
    : loader_(loader), assetsDir_(std::move(assetsDir)), density_(density), budget_(budget) {}

std::string TextureCache::pathOf(const std::string& file) const {
    return pathIn(assetsDir_, file);
}

bool TextureCache::hasPicture(const std::string& file) const {
    return exists(pathIn(picturePackDir(assetsDir_, density_), file)) || exists(pathOf(file));
}

bool TextureCache::isArriving(const std::string& file) {
    // A stored null counts too: a picture that failed to load is not reported as on its way.
    if (textures_.contains(file)) {
        return false;
    }
    const std::string path = picturePathOf(file);
    makeRoom();  // as building its screen would
    const bool arriving = loader_.isArriving(path, budget_.roomPixels());
    // This may be asked repeatedly while a picture is loading; the map entry makes sure its pixels
    // are reserved only once.
    if (!heldAhead_.contains(file)) {
        if (const std::uint64_t pixels = loader_.pixelsHeldAhead(path); pixels > 0) {
            budget_.reserve(pixels);
            heldAhead_.emplace(file, pixels);
        }
    }
    return arriving;
}

void TextureCache::releaseHeldAhead(const std::string& file) {
    if (const auto it = heldAhead_.find(file); it != heldAhead_.end()) {
        // Gives back the amount recorded when reserving, so the two cancel out exactly.
        budget_.release(it->second);
        heldAhead_.erase(it);
    }
}

bool TextureCache::isScreenPicture(const std::string& file) const {
    return std::find(screenPictures_.begin(), screenPictures_.end(), file) != screenPictures_.end();
}

void TextureCache::setScreenPictures(std::vector<std::string> files) {
    // The new list must be in place before the sweep, which tests each reservation against it.
    // Textures already decoded stay until room runs short.
    screenPictures_ = std::move(files);
    std::erase_if(heldAhead_, [this](const auto& entry) {
        if (isScreenPicture(entry.first)) {
            return false;
        }
        budget_.release(entry.second);
        return true;
    });
}

std::string TextureCache::picturePathOf(const std::string& file) const {
    return picturePathIn(assetsDir_, density_, file);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) {
        return it->second;
    }
    // The picture is about to be counted as a held texture; leaving its reservation in place would
    // count it twice and shrink the room offered to the loader.
    releaseHeldAhead(file);
    int density = density_;
    if (fallsBackToSingle(assetsDir_, density_, file)) {
        log("asset: no %dx picture \"%s\"; drawing the 1x one", density_, file.c_str());
        // The density must match the pack the file came from: 1x pixels marked as 2x would be
        // drawn at half their size.
        density = kSingleDensity;
    }
    makeRoom();
    LoadedPicture loaded = loader_.loadFile(picturePathOf(file), budget_.roomPixels());
    if (!loaded.texture) {
        log("asset: cannot load picture \"%s\": %s", file.c_str(), loaded.problem.c_str());
    } else {
        // A reduced picture keeps its size in design units.
        loaded.texture->setDensity(static_cast<float>(density) /
                                   static_cast<float>(loaded.reduction));
    }
    return keep(file, std::move(loaded));
}

// Lets go of everything it may once room is tight, not just enough for the next picture. It can
// still end up tight when the rest is in use.
void TextureCache::makeRoom() {
    if (!budget_.isTight()) {
        return;
    }
    std::erase_if(textures_, [this](const auto& entry) {
        const std::shared_ptr<Texture>& texture = entry.second;
        // A use count above 1 means someone outside the map still holds the texture, so dropping
        // it would free no memory. Null entries stay to remember failed loads.
        if (!texture || texture.use_count() > 1 || isScreenPicture(entry.first)) {
            return false;
        }
        budget_.remove(*texture);
        return true;
    });
}

std::shared_ptr<Texture> TextureCache::keep(const std::string& key, LoadedPicture loaded) {
    // May be null after a failed load; the null is stored as well, so the next request returns it
    // without trying again.
    std::shared_ptr<Texture> texture = std::move(loaded.texture);
    if (texture) {
        budget_.add(*texture);
        if (loaded.reduction > 1) {
            const Size pixels = texture->pixelSize();
            log("asset: picture \"%s\" drawn %d times smaller (%dx%d) to keep the pictures held "
                "within %llu MB",
                key.c_str(), loaded.reduction, static_cast<int>(pixels.width),
                static_cast<int>(pixels.height),
                static_cast<unsigned long long>(budget_.bytes() >> 20));
        }
    }
    textures_.emplace(key, texture);
    return texture;
}

// Shares the map with picture files, so a key equal to a file name would return that file's
// picture.
std::shared_ptr<Texture> TextureCache::getFromPngBytes(const std::string& key,
                                                       std::span<const std::uint8_t> bytes) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    makeRoom();
    LoadedPicture loaded = loader_.loadPngBytes(bytes, budget_.roomPixels());
    if (!loaded.texture) {
        log("asset: cannot decode the picture embedded in \"%s\": %s", key.c_str(),
            loaded.problem.c_str());
    } else {
        // Embedded pictures belong to no pack: one pixel is one design unit unless the loader
        // reduced them.
        loaded.texture->setDensity(1.0f / static_cast<float>(loaded.reduction));
    }
    return keep(key, std::move(loaded));
}

// Made on first use and kept apart from the map, so it is neither counted in the budget nor
// dropped by makeRoom().
std::shared_ptr<Texture> TextureCache::white() {
    if (!white_) {
        white_ = loader_.makeWhiteTexture();
    }
    return white_;
}

// Textures still held elsewhere live on but are no longer counted. The list of screen pictures is
// kept.
void TextureCache::clear() {
    textures_.clear();
    heldAhead_.clear();
    budget_.clear();
    white_.reset();
}

}  // namespace engine
