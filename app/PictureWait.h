#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace game {

// A screen change held back while pictures of the next screen are still arriving (a browser
// streams them in behind the title): the running screen stays, and the change goes ahead by
// itself once every one is in. Lives on the running scene, so that leaving it ends the wait.
class PictureWait : public engine::Node {
  public:
    // Whether the change to `className`, which draws `pictures` first, must wait; if so, it
    // waits here. A request that need not wait ends a wait begun before: the latest one wins.
    static bool holdBack(engine::NodeHost& engine, std::string_view className,
                         const std::vector<std::string>& pictures);

  private:
    void checkAgainNextFrame();

    std::string target_;
};

}  // namespace game
