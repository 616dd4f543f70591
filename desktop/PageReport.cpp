#include "desktop/PageReport.h"

#include <emscripten.h>

#include <string>

namespace driver {

void reportSceneToPage(std::string_view scene) {
    const std::string name(scene);
    EM_ASM(
        {
            if (Module.onScene)
                Module.onScene(UTF8ToString($0));
        },
        name.c_str());
}

void reportBackdropToPage(std::string_view picturePath, float cover) {
    const std::string path(picturePath);
    EM_ASM(
        {
            if (Module.onBackdrop)
                Module.onBackdrop(UTF8ToString($0), $1);
        },
        path.c_str(), cover);
}

}  // namespace driver
