#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

// A picture from a file, centred on its position. A picture that cannot be loaded leaves an
// empty 0×0 sprite that still has its place in the scene.
class Sprite : public Node {
  public:
    static RefPtr<Sprite> create(const std::string& file);
    Sprite() = default;

    // Changes the picture; the content size follows the new picture.
    void setTexture(const std::string& file);
    const std::string& file() const { return file_; }
    const Texture* texture() const { return texture_.get(); }
    // The screen's own backdrop: where the view does not fill the screen, the backend continues
    // this picture around it.
    void setBackdrop(bool backdrop) { backdrop_ = backdrop; }
    bool isBackdrop() const { return backdrop_; }

  protected:
    void draw(Renderer& renderer, const AffineTransform& toDesign) const override;

  private:
    std::string file_;
    std::shared_ptr<Texture> texture_;
    bool backdrop_ = false;
};

}  // namespace engine
