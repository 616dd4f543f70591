/*
 * A base for test doubles that owns another image loader and hands it each call with unchanged
 * arguments, returning its answer as it is. A derived class can call the base version of a method
 * to reach the inner loader.
 */
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/platform/ImageLoader.h"

namespace test_support {

// Passes every request on to a real loader; a test overrides the calls it watches or bends.
class ForwardingImageLoader : public engine::ImageLoader {
  public:
    // Takes ownership of the loader, which must not be null, since the methods use it without a
    // check. Calls the inner loader makes on itself do not come back through a derived class's
    // overrides.
    explicit ForwardingImageLoader(std::unique_ptr<engine::ImageLoader> inner)
        : inner_(std::move(inner)) {}

    engine::LoadedPicture loadFile(const std::string& path, std::uint64_t roomPixels) override {
        return inner_->loadFile(path, roomPixels);
    }
    engine::LoadedPicture loadPngBytes(std::span<const std::uint8_t> bytes,
                                       std::uint64_t roomPixels) override {
        return inner_->loadPngBytes(bytes, roomPixels);
    }
    std::unique_ptr<engine::Texture> makeWhiteTexture() override {
        return inner_->makeWhiteTexture();
    }
    bool isArriving(const std::string& path, std::uint64_t roomPixels) const override {
        return inner_->isArriving(path, roomPixels);
    }
    std::uint64_t pixelsHeldAhead(const std::string& path) const override {
        return inner_->pixelsHeldAhead(path);
    }

  private:
    std::unique_ptr<engine::ImageLoader> inner_;
};

}  // namespace test_support
