#pragma once

#include <string_view>

namespace driver {

// In the browser, tells the page around the game which scene runs (Module.onScene(name)), so
// that it keeps the screen awake while a board is in play.
void reportSceneToPage(std::string_view scene);

}  // namespace driver
