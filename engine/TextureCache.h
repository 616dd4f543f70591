#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/PictureDensity.h"
#include "engine/TextureBudget.h"
#include "engine/platform/ImageLoader.h"

namespace engine {

// Decodes each picture file once per run, when it is first asked for. A file that cannot be
// loaded is logged once by name and then answers null every time. Pictures come from the pack
// of the cache's density; one missing there (a parent's own 1x-only pictures) is taken from the
// 1x pack instead, with one log line. What it holds stays within its budget: when room runs
// short, pictures nobody draws are let go (and decoded again if asked for), and a picture that
// still does not fit is drawn smaller or refused, with one log line.
class TextureCache {
  public:
    TextureCache(ImageLoader& loader, std::string assetsDir, int density = kSingleDensity,
                 TextureBudget budget = TextureBudget());

    std::shared_ptr<Texture> get(const std::string& file);
    // Whether `file` is a picture of this cache's pack or of the 1x pack.
    bool hasPicture(const std::string& file) const;
    // Whether the picture `file` is not in yet but on its way (see ImageLoader::isArriving). What
    // is decoded ahead for it counts against the budget until it is taken.
    bool isArriving(const std::string& file);
    // Where the picture `file` is read from: this cache's pack, else the 1x pack.
    std::string picturePathOf(const std::string& file) const;
    // Pictures that come as bytes (embedded in particle files), cached under `key`.
    std::shared_ptr<Texture> getFromPngBytes(const std::string& key,
                                             std::span<const std::uint8_t> bytes);
    std::shared_ptr<Texture> white();
    // Where a file other than a picture is (particle files, sounds, the window icon).
    std::string pathOf(const std::string& file) const;
    const std::string& assetsDir() const { return assetsDir_; }
    int density() const { return density_; }
    std::size_t size() const { return textures_.size(); }
    // The pictures of the screen about to run: those held are never let go to make room while it
    // is built and runs, as it would only decode them again, on the thread that draws. What was
    // decoded ahead for another screen no longer counts.
    void setScreenPictures(std::vector<std::string> files);
    const std::vector<std::string>& screenPictures() const { return screenPictures_; }
    void clear();

  private:
    // Drops the pictures only the cache holds, when room is short.
    void makeRoom();
    // Stops counting what was decoded ahead for `file`.
    void releaseHeldAhead(const std::string& file);
    bool isScreenPicture(const std::string& file) const;
    // Keeps what the loader gave under `key`, logging a reduction.
    std::shared_ptr<Texture> keep(const std::string& key, LoadedPicture loaded);

    ImageLoader& loader_;
    std::string assetsDir_;
    int density_;
    TextureBudget budget_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::vector<std::string> screenPictures_;
    // Pictures decoded ahead and not taken yet, with their pixels.
    std::unordered_map<std::string, std::uint64_t> heldAhead_;
    std::shared_ptr<Texture> white_;
};

// Where the picture `file` of the assets folder `assetsDir` is read from at `density`: that
// density's pack, else the 1x pack.
std::string picturePathIn(const std::string& assetsDir, int density, const std::string& file);

}  // namespace engine
