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

}  // namespace driver
