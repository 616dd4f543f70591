#pragma once

#include <string_view>

namespace driver {

// In the browser, tells the page around the game which scene runs (Module.onScene(name)), so
// that it keeps the screen awake while a board is in play.
void reportSceneToPage(std::string_view scene);

// Tells the page which picture the screen's backdrop is (its path in the page's file system, empty
// for none) and how far the fade through black covers it, 0 to 1 (Module.onBackdrop(path,
// cover)), so that it continues the backdrop around the canvas in step with the game.
void reportBackdropToPage(std::string_view picturePath, float cover);

}  // namespace driver

// Called by the page: hands it the pictures `screen` draws first (Module.takeFirstPictures).
extern "C" void pp_first_pictures(const char* screen);

namespace driver {}  // namespace driver
